// The server session's own rules: the server address setting, the retry
// back-off, the device identity, the stored token, and the trusted clock.
#include <gtest/gtest.h>

#include <httplib.h>

#include <thread>

#include "engine/io/Preferences.h"
#include "engine/platform/CrashReports.h"
#include "game/data/CairnServer.h"
#include "game/data/DataTestSupport.h"
#include "game/data/TrustedTime.h"
#include "gameserver/support/TestServer.h"

namespace data_testing {
namespace {

// Checks the session and clock rules, from static functions that need no server up to sessions
// signing in to a live test server. SessionWithServer starts that server and hands its address to
// CairnServer::Configure, which applies to the sessions made afterwards. Steps that depend on an
// answer wait with PumpUntil, while time is moved by hand through Frame and TrustedTime::Update.
// The trusted clock is static state, so the tests that need a known start reset it first.
TEST(CairnServerSettings, OnlyHttpsLeavesThisMachine) {
  struct Case {
    const char* url;
    bool ok;
    const char* host;
    int port;
  };
  // Without a port the scheme decides: 443 for https, 80 for http. A lone trailing slash is
  // accepted, but a path or a user name is refused, and so is 99999, which is above the highest
  // port, 65535.
  for (const Case& c : {Case{"https://play.example.com", true, "play.example.com", 443},
                        Case{"https://play.example.com:7350/", true, "play.example.com", 7350},
                        Case{"http://127.0.0.1:8080", true, "127.0.0.1", 8080},
                        Case{"http://localhost", true, "localhost", 80},
                        Case{"http://play.example.com", false, "", 0},
                        Case{"ftp://127.0.0.1", false, "", 0},
                        Case{"play.example.com", false, "", 0},
                        Case{"https://a.example.com/path", false, "", 0},
                        Case{"https://user@a.example.com", false, "", 0},
                        Case{"https://a.example.com:99999", false, "", 0}}) {
    SCOPED_TRACE(c.url);
    std::string error;
    auto env = CairnServer::ParseServerUrl(c.url, "key", &error);
    ASSERT_EQ(env.has_value(), c.ok) << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      // A refused address gives no environment, so the checks below would dereference an empty
      // optional.
      continue;
    }
    EXPECT_EQ(env->host, c.host);
    EXPECT_EQ(env->port, c.port);
    EXPECT_EQ(env->serverKey, "key");
  }
}

TEST(CairnServerSettings, RetriesBackOffToTwoMinutesWithoutOverflow) {
  std::vector<int32_t> waits;
  // The wait doubles from 2 s: 5 gives 64, and 6 would give 128 but is held at 120. The counts
  // from 31 up would overflow 32 bits if the doubling were done before the limit.
  for (int32_t n : {0, 1, 2, 3, 4, 5, 6, 7, 31, 40, std::numeric_limits<int32_t>::max()})
    waits.push_back(CairnServer::RetrySeconds(n));
  EXPECT_EQ(waits, (std::vector<int32_t>{2, 4, 8, 16, 32, 64, 120, 120, 120, 120, 120}));
}

TEST_F(DataTest, TheDeviceIdIsCreatedOnceAndAnUnreadableStateIsReplaced) {
  CairnLoginState first;
  first.Init();
  ASSERT_EQ(first.DeviceID().size(), 36u);
  auto stored = engine::json::Parse(engine::Preferences::GetString("cairn.login_state"));
  ASSERT_TRUE(stored && stored->is_object());
  EXPECT_EQ((*stored)["_deviceID"], first.DeviceID());
  // The id is the only thing stored in the state.
  EXPECT_EQ(stored->size(), 1u);
  CairnLoginState again;
  again.Init();
  EXPECT_EQ(again.DeviceID(), first.DeviceID());
  // Text that does not parse, an empty id and an id of the wrong type each count as no id at all.
  // Every round overwrites the stored state, so the replacement made in the round before cannot be
  // picked up.
  for (const char* bad : {"{broken", R"({"_deviceID":""})", R"({"_deviceID":7})"}) {
    engine::Preferences::SetString("cairn.login_state", bad);
    CairnLoginState replaced;
    replaced.Init();
    EXPECT_EQ(replaced.DeviceID().size(), 36u) << bad;
    EXPECT_NE(replaced.DeviceID(), first.DeviceID());
  }
}

TEST_F(DataTest, WithoutAServerStartUpGoesOnOfflineAtOnce) {
  CairnServer session;
  bool finished = false;
  // No frame is run between the start and the check: without a server the start has to finish
  // within the call itself.
  session.StartServer("orvane");
  session.SubscribeOnInitFinishedEvent([&] { finished = true; });
  EXPECT_TRUE(finished) << "a listener after the start is called at once";
  EXPECT_EQ(session.Client(), nullptr);
  EXPECT_EQ(session.UserId(), "");
}

class SessionWithServer : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    game = std::make_unique<gameserver::testing::TestServer>(gameserver::testing::Backend::Sqlite);
    // The port is known only once the server has been created, so the configuration has to follow
    // it and come before a test makes its session.
    CairnServer::Configure(
        CairnServer::Environment{"http", "127.0.0.1", game->Server().Port(), game->GetSettings().serverKey});
  }
  void TearDown() override {
    game.reset();
    DataTest::TearDown();
  }
  std::unique_ptr<gameserver::testing::TestServer> game;
};

TEST_F(SessionWithServer, TheTokenIsKeptInTheCredentialStoreAndRestoredWithoutASignIn) {
  auto session = std::make_unique<CairnServer>();
  session->StartServer("orvane");
  ASSERT_TRUE(PumpUntil([&] { return session->IsInitFinished(); }));
  ASSERT_TRUE(session->IsUserAuthenticated());
  std::string user = session->UserId();
  auto token = secure.Get(CairnServer::PlayerPrefsTokenKey);
  ASSERT_TRUE(token && !token->empty());
  EXPECT_FALSE(engine::Preferences::HasKey(CairnServer::PlayerPrefsTokenKey)) << "never among the preferences";
  EXPECT_EQ(engine::CrashReports::CustomData("Cairn_UserID"), user) << "crash reports name the user";

  // The new session shares no object with the old one; whatever it knows of the user comes from
  // what was stored.
  session = std::make_unique<CairnServer>();
  session->StartServer("orvane");
  EXPECT_TRUE(session->IsUserAuthenticated()) << "restored during the start itself";
  EXPECT_EQ(session->UserId(), user);

  // Re-authentication comes before the token runs out, measured on its own lifetime.
  const int64_t lifetime = game->GetSettings().sessionLifetimeSeconds;
  // Moves the clock one second into the window for signing in again. With a lifetime of 3600 and
  // 300 s ahead, for example, the jump would be 3301 s, and the token would still have 299 s to
  // run.
  Frame(static_cast<double>(lifetime - CairnServer::ReAuthenticateAheadSeconds) + 1);
  session->Update();
  EXPECT_FALSE(session->IsUserAuthenticated()) << "a new sign-in is under way";
  ASSERT_TRUE(PumpUntil([&] { return session->IsUserAuthenticated(); }));
  EXPECT_EQ(session->UserId(), user);
}

TEST_F(SessionWithServer, AWrongServerKeyRetriesWithBackOff) {
  // Replaces the configuration from SetUp. Only the key differs, so the server is reached and it
  // is the sign-in that fails.
  CairnServer::Configure(CairnServer::Environment{"http", "127.0.0.1", game->Server().Port(), "wrong"});
  CairnServer session;
  session.StartServer("orvane");
  // Initialisation ends even though the sign-in failed, so that start-up is not held up by it.
  ASSERT_TRUE(PumpUntil([&] { return session.IsInitFinished(); }));
  EXPECT_FALSE(session.IsUserAuthenticated());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to log in."));
  // The first failure must leave the log, or the checks below would find it instead of the
  // retry's.
  log.Clear();
  // 3.9 s falls short of the 4 s wait, which is RetrySeconds(1); the 0.2 s added further down
  // makes 4.1 s and lets the retry go out.
  Frame(3.9);
  session.Update();
  Frame(0);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Failed to log in.")) << "the first retry waits 4 s";
  Frame(0.2);
  session.Update();
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(engine::LogLevel::Error, "Failed to log in."); }));
}

TEST_F(SessionWithServer, TheTrustedClockFollowsTheServerOnRealTime) {
  EXPECT_FALSE(TrustedTime::Trusted());
  EXPECT_EQ(TrustedTime::Timestamp(), engine::DateTime::UtcNow().ToUnixTimeSeconds()) << "the device time until then";
  TrustedTime::SetServerEndpoint("http://127.0.0.1:" + std::to_string(game->Server().Port()) + "/v2/server_time");
  TrustedTime::Update(0.016);
  ASSERT_TRUE(PumpUntil([] { return TrustedTime::Trusted(); }));
  const int64_t server = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count();
  // The 2 s allow for the time the request takes and for both sides being cut to whole seconds.
  EXPECT_NEAR(static_cast<double>(TrustedTime::Timestamp()), static_cast<double>(server), 2.0);
  int64_t before = TrustedTime::Timestamp();
  // The clock advances by the time passed to Update, not by the system clock: hardly any real time
  // passes here, yet the timestamp grows by exactly 10.
  TrustedTime::Update(10.0);
  EXPECT_EQ(TrustedTime::Timestamp(), before + 10);
  // Expiry is strict: the current second has not expired yet, the one before it has.
  EXPECT_FALSE(TrustedTime::IsExpired(TrustedTime::Timestamp()));
  EXPECT_TRUE(TrustedTime::IsExpired(TrustedTime::Timestamp() - 1));
}

TEST_F(DataTest, TheTrustedClocksTextAndCountdownFollowTheirPattern) {
  TrustedTime::ResetTime();  // the device's time, 2026-01-01 12:00:00 UTC
  const int64_t now = TrustedTime::Timestamp();
  EXPECT_EQ(TrustedTime::ToString(now, "yyyy-MM-dd HH:mm:ss"), "2026-01-01 12:00:00");
  EXPECT_EQ(TrustedTime::ToString(0, "dd/MM/yyyy HH:mm"), "01/01/1970 00:00");
  struct Case {
    int64_t at;
    const char* format;
    const char* text;
  };
  // 3723 s is 3600 + 2 * 60 + 3, and 86399 s is one second short of a day. Text in single quotes
  // is copied as it stands. A moment already past shows zero, not a negative time.
  const Case countdowns[] = {
      {now + 3723, "HH:mm:ss", "01:02:03"},
      {now + 86399, "HH'h' mm'm' ss's'", "23h 59m 59s"},
      {now + 59, "mm:ss", "00:59"},
      {now, "HH:mm:ss", "00:00:00"},
      {now - 90, "HH:mm:ss", "00:00:00"},
  };
  for (const Case& c : countdowns)
    EXPECT_EQ(TrustedTime::GetRemainingTimeFormatted(c.at, c.format), c.text) << c.at - now;
}

TEST_F(DataTest, AnAnswerWithoutAPositiveTimeIsIgnored) {
  httplib::Server stub;
  std::string body;
  stub.Get("/v2/server_time", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(body, "application/json");
  });
  stub.set_keep_alive_max_count(1);  // so that stopping does not wait for an idle connection
  int port = stub.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { stub.listen_after_bind(); });
  TrustedTime::SetServerEndpoint("http://127.0.0.1:" + std::to_string(port) + "/v2/server_time");
  for (const char* answer : {"{}", R"({"epoch_seconds":0})", R"({"epoch_seconds":-5})", "not json"}) {
    SCOPED_TRACE(answer);
    // The handler reads the body by reference on the serving thread, so it is set before Update
    // sends the request.
    body = answer;
    // Each answer starts with a reset clock and an empty log, so the error waited for belongs to
    // this answer.
    TrustedTime::ResetTime();
    log.Clear();
    TrustedTime::Update(0.016);
    // The logged error shows that the answer was handled. Checking only that the clock is
    // untrusted would also pass before any answer had come.
    ASSERT_TRUE(PumpUntil([&] { return log.Contains(engine::LogLevel::Error, "[TrustedTime]"); }));
    EXPECT_FALSE(TrustedTime::Trusted());
    EXPECT_GT(TrustedTime::Timestamp(), 1'000'000'000) << "the clock kept the device time";
  }
  stub.stop();
  serving.join();
}

// Each refusal names its own reason: a loopback address with a bad port is
// refused for the port, not as plain http leaving the machine.
TEST(CairnServerSettings, ARefusedAddressSaysWhatIsWrongWithIt) {
  // A colon with nothing after it is a bad port, not a request for the default one. The last
  // address has a valid port, so only its scheme can be refused.
  for (auto [url, why] : {std::pair{"http://127.0.0.1:99999", "the server port must be 1 to 65535"},
                          {"http://127.0.0.1:", "the server port must be 1 to 65535"},
                          {"http://play.example.com:8080", "plain http is allowed only to this machine; use https"}}) {
    std::string error;
    EXPECT_FALSE(CairnServer::ParseServerUrl(url, "key", &error));
    EXPECT_EQ(error, why) << url;
  }
}

}  // namespace
}  // namespace data_testing
