/*
 * Lets an administrator and an ordinary player work against the same server and compares what each
 * is allowed to do and gets to see. Set-up makes one account an administrator through the settings
 * and leaves a token for both roles. Most tests then have the administrator store something
 * through Post, such as a gift, a rule or a configuration, and the player use it. The deletion
 * test also reads the repository directly, since a deleted account can no longer ask for its own
 * data.
 */
#include <gtest/gtest.h>

#include "gameserver/storage/Repository.h"
#include "gameserver/support/TestServer.h"

namespace gameserver::testing {
namespace {

using nlohmann::json;

// An administrator and a player; the administrator is named in the settings.
class LiveFeatureApi : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    // A skip or fatal failure in the base set-up returns only from that function, so it has to be
    // checked here before server is used.
    if (IsSkipped() || HasFatalFailure()) return;
    json a = server->SignInDevice("live-admin-device");
    // The user id is known only after a first sign-in, and the administrators are read from the
    // settings, hence the restart in between.
    server->Restart([&](Settings& s) { s.adminUserIds = {a["user_id"]}; });
    // The same device name leads back to the same account, now an administrator, and gives a token
    // issued after the restart.
    admin = server->SignInDevice("live-admin-device")["token"];
    json p = server->SignInDevice("live-player-device");
    player = p["token"];
    playerId = p["user_id"];
  }
  Reply Post(const std::string& token, const std::string& path, const json& body) {
    return server->Bearer(token, "POST", path, body.dump());
  }
  std::string admin, player, playerId;
};

TEST_P(LiveFeatureApi, AGiftIsClaimedExactlyOnce) {
  // The extra pair of braces makes new_gifts an array holding one gift object. Without it the list
  // would turn into a plain object.
  Reply sent = Post(admin, "/v2/gifts/send/debug",
                    {{"user_id", playerId}, {"new_gifts", {{{"items", {{"Coins", 50}}}, {"message", "sorry"}}}}});
  ASSERT_EQ(sent.status, 200) << sent.body.dump();
  std::string id = sent.body["gifts"][0]["id"];
  // Listing a gift doesn't use it up; it stays until it is claimed.
  EXPECT_EQ(Post(player, "/v2/gifts", json::object()).body["data"]["gifts"].size(), 1u);
  Reply first = Post(player, "/v2/gifts/claim", {{"gift_ids", {id}}});
  Reply second = Post(player, "/v2/gifts/claim", {{"gift_ids", {id}}});
  EXPECT_EQ(first.body["claimed_gifts"][id], true);
  // The second claim isn't an error: the answer maps the same id to false, so nothing is handed
  // out twice.
  EXPECT_EQ(second.body["claimed_gifts"][id], false);
  EXPECT_TRUE(Post(player, "/v2/gifts", json::object()).body["data"]["gifts"].empty());
}

TEST_P(LiveFeatureApi, ADeletedAccountTakesItsGiftsAndInvitationsWithIt) {
  Post(admin, "/v2/gifts/send/debug", {{"user_id", playerId}, {"new_gifts", {{{"message", "hello"}}}}});
  // Asking for the invitations creates the player's invitation document, which the assertion below
  // relies on.
  Post(player, "/v2/invitations", json::object());
  auto& repository = server->Server().GetRepository();
  // Both documents must exist before the deletion, or finding them gone afterwards would prove
  // nothing.
  ASSERT_EQ(repository.ListDocuments("gifts:" + playerId).size(), 1u);
  ASSERT_TRUE(repository.GetDocument("invitations", playerId));
  ASSERT_EQ(Post(player, "/v2/account/delete", json::object()).status, 200);
  EXPECT_TRUE(repository.ListDocuments("gifts:" + playerId).empty());
  EXPECT_FALSE(repository.GetDocument("invitations", playerId));
  EXPECT_FALSE(repository.GetDocument("client_attributes", playerId));
}

TEST_P(LiveFeatureApi, DebugAndOperatorCallsNeedTheAdministrator) {
  // Each row is a request that is valid as it stands. A null body means that none is sent.
  const struct {
    const char* method;
    const char* path;
    json body;
  } calls[] = {
      {"POST", "/v2/gifts/send/debug", {{"user_id", playerId}}},
      {"POST", "/v2/invitations/accept/debug", {{"num_accepts", 1}}},
      {"PUT", "/v2/feature_rounds", {{"feature_id", "f"}, {"duration_in_seconds", 60}}},
      {"POST", "/v2/orvanecalibrexconfig", {{"config_id", "c"}, {"config_json", "{}"}}},
      {"POST", "/v2/updatecheck/add_rule", {{"platform", "ANDROID"}, {"action", "FORCE"}}},
      {"POST", "/v2/reward_items/add/debug", json::object()},
      {"GET", "/v2/debug/sleep?duration=0&", nullptr},
      {"GET", "/v2/hammertime", nullptr},
  };
  for (const auto& call : calls) {
    // Dumping a null json would send the text null, so an empty string is passed instead.
    Reply r = server->Bearer(player, call.method, call.path, call.body.is_null() ? "" : call.body.dump());
    EXPECT_EQ(r.Code(), 7) << call.path;
    // The same request must succeed for the administrator. That shows the refusal came from who
    // was asking and not from a malformed call.
    Reply ok = server->Bearer(admin, call.method, call.path, call.body.is_null() ? "" : call.body.dump());
    EXPECT_EQ(ok.status, 200) << call.path << ": " << ok.body.dump();
  }
}

// The administrator's lists are capped like everyone's.
TEST_P(LiveFeatureApi, TheAdministratorsListsTakeAtMost100Entries) {
  // Repeats one entry n times. The vector makes the result a JSON array whatever the entry is.
  auto many = [](size_t n, const json& entry) { return json(std::vector<json>(n, entry)); };
  // member names the list under test, and rest holds what else the route needs, such as the
  // receiver of the gifts.
  const struct {
    const char* path;
    std::string member;
    json entry;
    json rest;
  } calls[] = {
      {"/v2/gifts/send/debug", "new_gifts", json::object(), {{"user_id", playerId}}},
      {"/v2/reward_items/add/debug", "reward_items", {{"identifier", "capped-item"}}, json::object()},
      {"/v2/reward_items/delete/debug", "identifiers", "capped-item", json::object()},
  };
  for (const auto& call : calls) {
    json body = call.rest;
    // 101 is the first size refused and 100, tried next, the last one taken. The entries are all
    // equal, so the limit counts entries and not distinct ones.
    body[call.member] = many(101, call.entry);
    Reply refused = Post(admin, call.path, body);
    EXPECT_EQ(refused.status, 400) << call.path;
    EXPECT_EQ(refused.Code(), 3) << call.path;
    body[call.member] = many(100, call.entry);
    EXPECT_EQ(Post(admin, call.path, body).status, 200) << call.path;
  }
}

TEST_P(LiveFeatureApi, AnInviteCodeCountsOnceAndNeverForItsOwner) {
  std::string code = Post(admin, "/v2/invitations", json::object()).body["data"]["data"]["invite_code"];
  // Using one's own code is answered with success false in the body.
  Reply own = Post(admin, "/v2/invitations/accept", {{"invite_code", code}});
  EXPECT_FALSE(own.body["data"]["success"].get<bool>());
  Reply accepted = Post(player, "/v2/invitations/accept", {{"invite_code", code}});
  EXPECT_TRUE(accepted.body["data"]["success"].get<bool>());
  // One accepted code uses up the player's right to enter another.
  EXPECT_FALSE(accepted.body["data"]["data"]["can_claim_code"].get<bool>());
  EXPECT_FALSE(Post(player, "/v2/invitations/accept", {{"invite_code", code}}).body["data"]["success"].get<bool>());
  // Three attempts were made on this code: the owner's, the player's and the player's again. Only
  // the middle one counts.
  EXPECT_EQ(Post(admin, "/v2/invitations", json::object()).body["data"]["data"]["invited_players"], 1);
}

TEST_P(LiveFeatureApi, UpdateCheckTakesTheStrictestMatchingRule) {
  Post(admin, "/v2/updatecheck/add_rule", {{"platform", "ANDROID"}, {"version_start", "1.0"}, {"version_end", "1.9"}, {"action", "RECOMMEND"}});
  // This range lies inside the first one, so a version such as 1.2.3 matches both rules and FORCE
  // has to win over RECOMMEND.
  Post(admin, "/v2/updatecheck/add_rule", {{"platform", "ANDROID"}, {"version_start", "1.2"}, {"version_end", "1.2.9"}, {"action", "FORCE"}});
  // 1.5 falls only in the wide range. 1.10 lies above 1.9 because the parts compare as numbers, 10
  // against 9; compared as text it would fall inside. IOS has no rule at all.
  const struct {
    const char* platform;
    const char* version;
    const char* action;
  } cases[] = {{"ANDROID", "1.2.3", "FORCE"}, {"ANDROID", "1.5", "RECOMMEND"}, {"ANDROID", "1.10", "NONE"},
               {"IOS", "1.2.3", "NONE"}};
  for (const auto& c : cases)
    EXPECT_EQ(Post(player, "/v2/updatecheck", {{"platform", c.platform}, {"current_version", c.version}}).body["action"],
              c.action)
        << c.platform << " " << c.version;
}

TEST_P(LiveFeatureApi, RemoteConfigurationFallsBackToTheDefault) {
  // Nothing is stored yet, and the plain read reports that instead of answering with something
  // else.
  EXPECT_EQ(Post(player, "/v2/orvanecalibrexconfig/get", {{"config_id", "shop"}}).Code(), 5);
  // The configuration travels as a string, but the string itself must parse as JSON.
  EXPECT_EQ(Post(admin, "/v2/orvanecalibrexconfig", {{"config_id", "shop"}, {"config_json", "not json"}}).Code(), 3);
  Post(admin, "/v2/orvanecalibrexconfig", {{"config_id", "default"}, {"config_json", R"({"a":1})"}});
  Post(admin, "/v2/orvanecalibrexconfig", {{"config_id", "shop"}, {"config_json", R"({"b":"\"quoted\""})"}});
  // The escaped quotes must come back exactly as stored, neither unescaped nor escaped a second
  // time.
  EXPECT_EQ(Post(player, "/v2/orvanecalibrexconfig/get", {{"config_id", "shop"}}).body["config_json"], R"({"b":"\"quoted\""})");
  Reply fallback = Post(player, "/v2/orvanecalibrexconfig/get/fallback", {{"config_id", "missing"}});
  // The answer names the configuration it really holds, so a client can tell that it got the
  // default and not the one it asked for.
  EXPECT_EQ(fallback.body["config_id"], "default");
  EXPECT_EQ(fallback.body["config_json"], R"({"a":1})");
}

BRASSMOOR_BOTH_BACKENDS(LiveFeatureApi);

}  // namespace
}  // namespace gameserver::testing
