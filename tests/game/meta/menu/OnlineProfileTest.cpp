// The online profile against the real game server and a GeoIP stand-in: the
// new player's profile, the daily country check, sends in order and a send
// that failed retried at the next start.
#include <gtest/gtest.h>

#include <regex>

#include "engine/io/Preferences.h"
#include "game/core/time/Realtime.h"
#include "game/meta/menu/ProfileServerTest.h"

namespace data_testing {
namespace {

using engine::LogLevel;

// Runs whole sessions of the profile client against a live server, once for each backend
// parameter. StartAndLoad opens a session, a PlayerProfileManager built on its server object does
// the work, and StoredProfile asks the server what really arrived. The engine's preferences carry
// the last check time and an unsent profile from one session to the next. A test that goes through
// several sessions therefore drops its client before it starts the next one.
class OnlineProfile : public ProfileServerTest {
 protected:
  int64_t Now() { return PlayerProfileManager::GetUnixTimestamp(Realtime::UtcNow()); }
  // The time is kept as decimal text in Unix seconds, so a test can age the last check without
  // waiting.
  void StoreCheckTime(int64_t secondsAgo) {
    engine::Preferences::SetString(PlayerProfileManager::LAST_COUNTRY_CHECK_KEY, std::to_string(Now() - secondsAgo));
  }
};

TEST_P(OnlineProfile, ANewPlayerGetsAGeneratedNameTheFirstAvatarAndTheDetectedCountryOnTheServer) {
  StartAndLoad();
  auto profiles = SettledProfiles();
  CairnHttp::PlayerData stored = StoredProfile();
  std::smatch number;
  std::string name = stored.DisplayName.value_or("");
  // The name must end in an underscore and a number; the group captures that number for the range
  // check, 1000 to 99998 with both ends allowed.
  ASSERT_TRUE(std::regex_match(name, number, std::regex(R"(.+_(\d+))"))) << name;
  EXPECT_GE(std::stoi(number[1]), 1000);
  EXPECT_LE(std::stoi(number[1]), 99998);
  EXPECT_EQ(stored.AvatarID, "avatar_gearcaveman");
  EXPECT_EQ(stored.FrameID, "default_frame_id");
  EXPECT_EQ(stored.CountryCode, "DE");
  EXPECT_EQ(profiles->PlayerProfile()->DisplayName, name);
  EXPECT_EQ(lastGeoQuery, "49154");
  EXPECT_FALSE(engine::Preferences::HasKey(PlayerProfileManager::LAST_COUNTRY_CHECK_KEY))
      << "the next session checks the country again";
}

TEST_P(OnlineProfile, WithoutGeoIpOrRegionTheNewProfileIsStoredWithAnEmptyCountryAndTheNextSessionChecksAgain) {
  // The fixture sets the device region to an empty string, so once GeoIP fails there is no
  // fallback either.
  AnswerGeoIp("unavailable", 503);
  StartAndLoad();
  auto profiles = SettledProfiles();
  // The client's own copy says "NONE" where the server holds an empty country; the value is
  // translated on the way out.
  EXPECT_EQ(profiles->PlayerProfile()->CountryCode, "NONE");
  CairnHttp::PlayerData stored = StoredProfile();
  EXPECT_EQ(stored.AvatarID, "avatar_gearcaveman") << "the whole profile reached the server";
  EXPECT_EQ(stored.CountryCode.value_or(""), "");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "GeoIP Error: "));

  AnswerGeoIp(R"({"status":"success","countryCode":"FR"})");
  profiles.reset();
  StartAndLoad();
  profiles = SettledProfiles();
  EXPECT_TRUE(PumpUntil([&] { return StoredProfile().CountryCode == "FR"; }));
  // An unchanged name shows that the second session updated the existing profile instead of
  // generating a new one.
  EXPECT_EQ(StoredProfile().DisplayName, stored.DisplayName);
  EXPECT_TRUE(engine::Preferences::HasKey(PlayerProfileManager::LAST_COUNTRY_CHECK_KEY));
}

TEST_P(OnlineProfile, DetectionTakesOnlyASuccessfulAnswerNamingARegionElseTheDeviceRegion) {
  struct Case {
    const char* answer;
    const char* region;
    const char* detected;
    const char* logged;
  };
  // "AT" marks the fallback to the device region, so a rejected answer is told apart from an
  // accepted "JP". The last three rows spoil the region as well and end at "NONE"; "XY" has two
  // letters and still fails, so length alone does not make a region valid.
  const Case cases[] = {
      {R"({"status":"success","countryCode":"JP"})", "AT", "JP", nullptr},
      {R"({"status":"fail","message":"reserved range","countryCode":"JP"})", "AT", "AT",
       "GeoIP Error: fail - reserved range"},
      {"{not json", "AT", "AT", "GeoIP Parsing Error: "},
      {R"({"status":"success","countryCode":"<b>X</b>"})", "AT", "AT", "GeoIP Error: "},
      {R"({"status":"success","countryCode":"jp"})", "AT", "AT", "GeoIP Error: "},
      // A flag of ours that is no two-letter region: the server would refuse every update with it.
      {R"({"status":"success","countryCode":"US_HI"})", "AT", "AT", "GeoIP Error: "},
      {R"({"status":"fail"})", "PT_AZ", "NONE", "GeoIP Error: "},
      {R"({"status":"fail"})", "C", "NONE", "GeoIP Error: "},
      {R"({"status":"fail"})", "XY", "NONE", "GeoIP Error: "},
  };
  // An offline session asks GeoIP nothing by itself, so the requests and log lines below come from
  // the direct calls.
  CairnServer::Configure(std::nullopt);
  StartAndLoad();
  PlayerProfileManager profiles(*server);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    AnswerGeoIp(c.answer);
    engine::Platform::SetSystemRegion(c.region);
    // The count of exactly one line below holds only if the earlier cases' lines are gone.
    log.Clear();
    auto task = profiles.DetectCountryByIPAsync();
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.Result(), c.detected);
    if (c.logged) EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1u);
    if (c.logged) EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged) || log.Contains(LogLevel::Warning, c.logged));
  }
}

TEST_P(OnlineProfile, TheCountryIsCheckedOnceADay) {
  CairnServer::Configure(std::nullopt);
  StartAndLoad();
  PlayerProfileManager profiles(*server);
  EXPECT_TRUE(profiles.ShouldCheckCountryCode("DE")) << "never checked";
  // The limit is 86,400 seconds and belongs to the due side: an age of 86,399 is still too fresh,
  // 86,400 is due.
  StoreCheckTime(86399);
  EXPECT_FALSE(profiles.ShouldCheckCountryCode("DE"));
  EXPECT_TRUE(profiles.ShouldCheckCountryCode("")) << "no country is always due";
  EXPECT_TRUE(profiles.ShouldCheckCountryCode("NONE"));
  StoreCheckTime(86400);
  EXPECT_TRUE(profiles.ShouldCheckCountryCode("DE"));
  engine::Preferences::SetString(PlayerProfileManager::LAST_COUNTRY_CHECK_KEY, "yesterday");
  EXPECT_TRUE(profiles.ShouldCheckCountryCode("DE")) << "an unreadable time is no time";
}

TEST_P(OnlineProfile, ADueCheckSendsOnlyAChangedCountryAndStoresTheCheckTimeEitherWay) {
  StartAndLoad();
  SettledProfiles();  // a stored profile with "DE"
  // 90,000 seconds is 25 hours, which makes the next session's check due.
  StoreCheckTime(90000);
  // Same country: the check time moves, nothing is sent.
  StartAndLoad();
  // Built directly because SettledProfiles waits until sending is over and would hide whether a
  // send had begun.
  auto profiles = std::make_unique<PlayerProfileManager>(*server);
  // The stored time was 25 hours old, so an age under 60 seconds can only mean that the check has
  // finished and written a new one.
  ASSERT_TRUE(PumpUntil([&] { return Now() - std::stoll(engine::Preferences::GetString(
                                                  PlayerProfileManager::LAST_COUNTRY_CHECK_KEY, "0")) < 60; }));
  EXPECT_FALSE(profiles->IsSending());
  EXPECT_EQ(profiles->PlayerProfile()->CountryCode, "DE");

  // A new country is sent with the rest of the profile as it was.
  AnswerGeoIp(R"({"status":"success","countryCode":"NL"})");
  StoreCheckTime(90000);
  profiles.reset();
  StartAndLoad();
  profiles = std::make_unique<PlayerProfileManager>(*server);
  ASSERT_TRUE(PumpUntil([&] { return Now() - std::stoll(engine::Preferences::GetString(
                                                  PlayerProfileManager::LAST_COUNTRY_CHECK_KEY, "0")) < 60; }));
  // The send is already under way when the check time appears; the server's answer is awaited only
  // afterwards.
  EXPECT_TRUE(profiles->IsSending());
  EXPECT_TRUE(PumpUntil([&] { return !profiles->IsSending(); }));
  CairnHttp::PlayerData stored = StoredProfile();
  EXPECT_EQ(stored.CountryCode, "NL");
  // The avatar is unchanged, so sending a new country did not blank the other fields.
  EXPECT_EQ(stored.AvatarID, "avatar_gearcaveman");

  // Not due: GeoIP is not asked.
  int asked = GeoRequests();
  profiles.reset();
  StartAndLoad();
  SettledProfiles();
  // The check time was renewed moments ago, so this session must leave the request count where it
  // was.
  EXPECT_EQ(GeoRequests(), asked);
}

TEST_P(OnlineProfile, SendsGoOneAtATimeAndOnlyTheNewestWaitingProfileFollows) {
  StartAndLoad();
  auto profiles = SettledProfiles();
  CairnHttp::PlayerData data = *profiles->PlayerProfile();
  int stored = 0, refused = 0;
  // No frame runs between the three calls. "First_1" goes out, "Second_2" waits, and "Third_3"
  // takes its place before the first answer arrives.
  for (const char* name : {"First_1", "Second_2", "Third_3"}) {
    data.DisplayName = name;
    profiles->UpdatePlayerProfile(data, [&] { ++stored; }, [&] { ++refused; });
    EXPECT_EQ(profiles->PlayerProfile()->DisplayName, name) << "the local copy changes at once";
  }
  // All three callbacks report success, including that of "Second_2", which was replaced while it
  // waited.
  ASSERT_TRUE(PumpUntil([&] { return stored == 3; }));
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(StoredProfile().DisplayName, "Third_3");
  EXPECT_FALSE(engine::Preferences::HasKey(PlayerProfileManager::UNSENT_PROFILE_KEY));
}

TEST_P(OnlineProfile, ARefusedProfileIsReportedAndNotKeptForLater) {
  StartAndLoad();
  auto profiles = SettledProfiles();
  CairnHttp::PlayerData data = *profiles->PlayerProfile();
  data.CountryCode = "US_HI";  // a flag of ours the server takes for no region
  int stored = 0, refused = 0;
  profiles->UpdatePlayerProfile(data, [&] { ++stored; }, [&] { ++refused; });
  // A refusal is an answer from the server, unlike a lost connection, so the profile is dropped
  // rather than saved for the next start.
  ASSERT_TRUE(PumpUntil([&] { return refused == 1; }));
  EXPECT_EQ(stored, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "INVALID_COUNTRY_CODE"));
  // The local copy took "US_HI" at once, so the failed send has to roll it back to "DE".
  EXPECT_EQ(profiles->PlayerProfile()->CountryCode, "DE") << "the current profile is the server's again";
  EXPECT_EQ(StoredProfile().CountryCode, "DE");
  EXPECT_FALSE(engine::Preferences::HasKey(PlayerProfileManager::UNSENT_PROFILE_KEY));

  data.CountryCode = "NONE";
  profiles->UpdatePlayerProfile(data, [&] { ++stored; }, [&] { ++refused; });
  ASSERT_TRUE(PumpUntil([&] { return stored == 1; })) << "\"NONE\" goes out as no country";
  EXPECT_EQ(StoredProfile().CountryCode.value_or(""), "");
}

TEST_P(OnlineProfile, AProfileTheServerNeverGotIsSentAtTheNextStart) {
  StartAndLoad();
  auto profiles = SettledProfiles();
  CairnHttp::PlayerData data = *profiles->PlayerProfile();
  profiles.reset();

  CairnServer::Configure(std::nullopt);  // the next session cannot reach the server
  StartAndLoad();
  profiles = std::make_unique<PlayerProfileManager>(*server);
  data.DisplayName = "Offline_Edit";
  data.FrameID = "frame_gold";
  int refused = 0;
  // An unreachable server also runs the failure callback, but here the profile stays in the
  // preferences.
  profiles->UpdatePlayerProfile(data, {}, [&] { ++refused; });
  EXPECT_TRUE(PumpUntil([&] { return refused == 1; }));
  EXPECT_TRUE(engine::Preferences::HasKey(PlayerProfileManager::UNSENT_PROFILE_KEY));
  profiles.reset();

  // The server kept running all along and still holds the old name, so the edit can reach it only
  // from the saved profile.
  CairnServer::Configure(CairnServer::Environment{"http", "127.0.0.1", game->Server().Port(),
                                                  game->GetSettings().serverKey});
  StartAndLoad();
  profiles = SettledProfiles();
  ASSERT_TRUE(PumpUntil([&] { return StoredProfile().DisplayName == "Offline_Edit"; }));
  EXPECT_EQ(StoredProfile().FrameID, "frame_gold");
  EXPECT_FALSE(engine::Preferences::HasKey(PlayerProfileManager::UNSENT_PROFILE_KEY));
}

TEST_P(OnlineProfile, OfflineThereIsNoProfileAndNothingIsLoggedAsAFailure) {
  CairnServer::Configure(std::nullopt);
  StartAndLoad();
  PlayerProfileManager profiles(*server);
  // The expected result is that nothing happens, which gives no event to wait for; a few frames
  // let the start-up step run.
  Frames(5);
  EXPECT_FALSE(profiles.PlayerProfile());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(GeoRequests(), 0);
}

TEST_P(OnlineProfile, AFetchTheServerRefusesIsLoggedAndLeavesNoProfile) {
  StartAndLoad();
  game.reset();  // the session is signed in, the server is gone
  PlayerProfileManager profiles(*server);
  // The error line is checked without further waiting, so it must be in the log by the time this
  // warning is.
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Warning, "Failed to GET player profile"); }));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to retrieve player profile "));
  EXPECT_FALSE(profiles.PlayerProfile());
}

// Parameterised tests have no backend to run with until the suite is instantiated.
BRASSMOOR_BOTH_BACKENDS(OnlineProfile);

}  // namespace
}  // namespace data_testing
