/*
 * Updates one player's profile and reads it back, alone and in a list with other ids. The set-up
 * signs the player in, Update sends only the members it is given, and Own fetches what is stored
 * afterwards. A refused update still answers with status 200, so the tests look at the result text
 * and then at the stored profile.
 */
#include <gtest/gtest.h>

#include "gameserver/support/TestServer.h"

namespace gameserver::testing {
namespace {

using nlohmann::json;

class ProfileApi : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    // The base set-up may have skipped or failed, and its return doesn't end this function.
    if (IsSkipped() || HasFatalFailure()) return;
    json s = server->SignInDevice("profile-device-1");
    token = s["token"];
    userId = s["user_id"];
  }
  Reply Update(const json& body) { return server->Bearer(token, "POST", "/v2/player_profile/update", body.dump()); }
  json Own() { return server->Bearer(token, "POST", "/v2/player_profile", "{}").body["player_profile"]; }
  std::string token, userId;
};

TEST_P(ProfileApi, UpdatesAreValidatedAndARefusedOneChangesNothing) {
  // Stores known values first, so that the end of the test can tell whether a refused update left
  // anything behind.
  ASSERT_EQ(Update({{"badge_ids", json::array()}, {"display_name", "Cogsworth"}, {"country_code", "DE"}}).body["result"],
            "SUCCESS");
  // The lower-case country row also carries a valid new name. Since the name must still be
  // Cogsworth afterwards, one bad member has to reject the whole update.
  const struct {
    const char* what;
    json body;
    const char* result;
  } cases[] = {
      {"an empty name", {{"display_name", ""}}, "INVALID_DISPLAY_NAME"},
      {"a name of spaces", {{"display_name", "   "}}, "INVALID_DISPLAY_NAME"},
      {"a name with a control character", {{"display_name", "a\tb"}}, "INVALID_DISPLAY_NAME"},
      {"a name over 32 characters", {{"display_name", std::string(33, 'n')}}, "INVALID_DISPLAY_NAME"},
      {"a lower-case country", {{"display_name", "Fine"}, {"country_code", "de"}}, "INVALID_COUNTRY_CODE"},
      {"a three-letter country", {{"country_code", "DEU"}}, "INVALID_COUNTRY_CODE"},
  };
  for (const auto& c : cases) {
    Reply r = Update(c.body);
    EXPECT_EQ(r.status, 200) << c.what;
    EXPECT_EQ(r.body["result"], c.result) << c.what;
  }
  json own = Own();
  EXPECT_EQ(own["display_name"], "Cogsworth");
  EXPECT_EQ(own["country_code"], "DE");
  // 32 characters counted as characters, not bytes.
  std::string gears;
  // This character takes two bytes in UTF-8, so the name is 64 bytes long but 32 characters, the
  // longest allowed.
  for (int i = 0; i < 32; ++i) gears += "\xc3\xa9";
  EXPECT_EQ(Update({{"display_name", gears}}).body["result"], "SUCCESS");
}

TEST_P(ProfileApi, AMemberLeftOutKeepsItsStoredValue) {
  Update({{"display_name", "Cogsworth"}, {"avatar_id", "a1"}, {"frame_id", "f1"}});
  // Sends the avatar alone. The name and the frame must survive, so an update merges into the
  // stored profile instead of replacing it.
  Update({{"avatar_id", "a2"}});
  json own = Own();
  EXPECT_EQ(own["display_name"], "Cogsworth");
  EXPECT_EQ(own["avatar_id"], "a2");
  EXPECT_EQ(own["frame_id"], "f1");
  EXPECT_EQ(own["user_id"], userId);
}

TEST_P(ProfileApi, ManyProfilesAndTheFallback) {
  // Has an account but never stores a profile, which is where the two list routes differ.
  json other = server->SignInDevice("profile-device-2");
  Update({{"display_name", "Cogsworth"}});
  json ids{{"user_ids", {userId, other["user_id"], "nobody", nullptr}}};  // a null id names no one
  Reply answer = server->Bearer(token, "POST", "/v2/player_profiles", ids.dump());
  ASSERT_EQ(answer.status, 200);
  json plain = answer.body["player_profiles"];
  // Ids without a stored profile are left out silently, so one of the four remains.
  EXPECT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[userId]["display_name"], "Cogsworth");
  json fallback = server->Bearer(token, "POST", "/v2/player_profiles/fallback", ids.dump()).body["player_profiles"];
  // The fallback route adds an entry for the account without a profile. The unknown id and the
  // null still get none.
  EXPECT_EQ(fallback.size(), 2u);
  EXPECT_EQ(fallback[other["user_id"].get<std::string>()]["user_id"], other["user_id"]);
}

BRASSMOOR_BOTH_BACKENDS(ProfileApi);

}  // namespace
}  // namespace gameserver::testing
