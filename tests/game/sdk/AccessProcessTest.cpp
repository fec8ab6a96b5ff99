/*
 * Checks the SDK's support code: the access gate and its button events, id lists, debug overrides,
 * log lines, merged parameters and the HTTP GET. Much of the state under test sits in
 * engine::Preferences, which the tests write directly before they ask the code for its answer. The
 * access tests come in two sets chosen by BRASSMOOR_DEBUG_TOOLS: with it the setters open the
 * gate, without it the gate stays shut whatever is stored. The network test runs a local server
 * and pumps frames until its requests complete.
 */
#include "game/sdk/AccessProcess.h"

#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "game/sdk/OrvaneCalibrexPersistentData.h"
#include "game/sdk/OrvaneConfig.h"
#include "game/core/platform/OrvaneLog.h"
#include "game/sdk/SessionContext.h"
#include "support/EngineTest.h"

namespace {

class AccessProcessTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    instantiate = AccessProcess::InstantiateAccessButton().Subscribe([this] { ++instantiated; });
    dispose = AccessProcess::DisposeAccessButton().Subscribe([this] { ++disposed; });
  }
  int instantiated = 0, disposed = 0;
  // Declared after the counters their handlers write to, so they are destroyed first; as members
  // they last for the whole test.
  engine::Subscription instantiate, dispose;
};

#ifdef BRASSMOOR_DEBUG_TOOLS
TEST_F(AccessProcessTest, AccessOnAnUntrustedDeviceRaisesNothing) {
  AccessProcess::SetAccess(true);
  EXPECT_TRUE(AccessProcess::HasAccess());
  EXPECT_FALSE(AccessProcess::IsTrusted());
  EXPECT_EQ(instantiated, 0);
}

TEST_F(AccessProcessTest, ATrustedUserGetsTheButtonAndIsMarkedAsDebugger) {
  // Trust brings access with it: SetAccess() is not called, yet HasAccess() holds.
  AccessProcess::SetTrustedUser(true);
  EXPECT_TRUE(AccessProcess::IsTrusted() && AccessProcess::HasAccess());
  EXPECT_EQ(instantiated, 1);
  const auto& parameters = OrvanePimentra::SessionContextParameters();
  ASSERT_EQ(parameters.size(), 1u);
  EXPECT_EQ(parameters[0].key, "is_debugger_user");
  // std::get throws if the value is held as another type, so this checks the type as well.
  EXPECT_EQ(std::get<bool>(parameters[0].value), true);
  // With the button in place, withdrawing access disposes of it.
  AccessProcess::SetAccessButtonExists(true);
  AccessProcess::SetAccess(false);
  EXPECT_EQ(disposed, 1);
  EXPECT_FALSE(AccessProcess::HasAccess());
}
#else
TEST_F(AccessProcessTest, TheGateStaysClosedInARelease) {
  engine::Preferences::SetInt("trustedUser", 1);
  engine::Preferences::SetInt("accessButton", 1);
  EXPECT_FALSE(AccessProcess::IsTrusted());
  EXPECT_FALSE(AccessProcess::HasAccess());
}
#endif

TEST(OrvaneConfigTest, IdListsSplitAtCommasWithoutTrimming) {
  Core::OrvaneConfig config("cfg", "a, b", "", "c1,c2", "n", "3", "t");
  EXPECT_EQ(config.SegmentIdsToList(), (std::vector<std::string>{"a", " b"}));
  EXPECT_EQ(config.AbTestIdsToList(), std::vector<std::string>{""});
  EXPECT_EQ(config.CohortIdsToList().size(), 2u);
  EXPECT_EQ(config.VersionNumber, "3");
  EXPECT_EQ(config.TreatmentIds, "t");
}

// Adds nothing to EngineTest but a suite name. The second unnamed namespace below is the same one,
// so its tests can use this fixture too.
class OrvaneSdkStateTest : public testing_support::EngineTest {};

TEST_F(OrvaneSdkStateTest, DebugOverridesReadThePreferences) {
  using namespace OrvaneCalibrexPersistentData;
  EXPECT_EQ(SavedServer(), OrvaneCalibrexServerType::tech);
  EXPECT_EQ(SavedStatus(), Status::live);
  engine::Preferences::SetInt("RemoteConfigServer", 2);
  engine::Preferences::SetString("ocDebugSegmentsId", R"([{"Id": "s1", "Name": "Whales"}])");
  engine::Preferences::SetString("ocDebugCohortId", "{broken");
  EXPECT_EQ(SavedServer(), OrvaneCalibrexServerType::dev);
  ASSERT_TRUE(SavedSegments());
  EXPECT_EQ((*SavedSegments())[0].Name, "Whales");
  // Malformed JSON and a preference never written look alike to the caller: both come back empty.
  EXPECT_FALSE(SavedCohorts());
  EXPECT_FALSE(SavedABTests());
  EXPECT_FALSE(SavedSandbox());
}

TEST_F(OrvaneSdkStateTest, LogLinesNameTheSdkModuleAndTag) {
  OrvaneLog::LogError(OrvaneLog::Module::ADS, "Bridge", "no fill");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OrvanePimentra/ADS/Bridge: no fill"));
  OrvaneLog::LogDebug(OrvaneLog::Module::COMMON, "Init", "hidden");
  EXPECT_FALSE(log.Contains(engine::LogLevel::Log, "hidden"));
  // Raising the stored level to 3 lets debug lines of COMMON through from the next call on; the
  // error line above needed no such change.
  engine::Preferences::SetInt("OrvaneLogLevel2", 3);
  OrvaneLog::LogDebug(OrvaneLog::Module::COMMON, "Init", "shown");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "OrvanePimentra/COMMON/Init: shown"));
}

}  // namespace

#include "engine/net/LocalHttpServer.h"
#include "game/sdk/CalibrexNetwork.h"
#include "game/sdk/OrvanePimentraVariables.h"

namespace {

TEST_F(OrvaneSdkStateTest, ParameterProvidersMergeInOrder) {
  using Parameters = OrvanePimentraVariables::Parameters;
  OrvanePimentraVariables::RegisterParameterProvider([] { return Parameters{{"z", "1"}, {"b", "1"}}; });
  // The second provider gives b the value 2, but b keeps the place the first gave it: the result
  // is z, b, a, neither sorted nor with b moved behind a.
  OrvanePimentraVariables::RegisterParameterProvider([] { return Parameters{{"b", "2"}, {"a", "3"}}; });
  std::vector<std::pair<std::string, std::string>> merged;
  for (const auto& [key, value] : OrvanePimentraVariables::GetQZParams()) merged.emplace_back(key, value);
  EXPECT_EQ(merged, (std::vector<std::pair<std::string, std::string>>{{"z", "1"}, {"b", "2"}, {"a", "3"}}));
}

TEST_F(OrvaneSdkStateTest, TheSdkGetSendsItsHeaderAndTimesOut) {
  testing_support::LocalHttpServer server;
  server.server.Get("/shop", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("X-Sdk"), "text/plain");
  });
  // Holds the request open so that no answer arrives and the client's own limit has to end it.
  server.server.Get("/slow", [&](const httplib::Request&, httplib::Response&) { server.gate.Wait(); });
  server.Start();
  auto pump = [&](auto& task) {
    // Frame(0) lets no engine time pass, so pumping alone does not use up a request's time limit;
    // the 10 seconds of real time keep a stuck task from hanging the test.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < limit) Frame(0);
    return task.IsCompleted();
  };
  auto shop = Calibrex::Network::WebRequest::GetAsync(server.Url("/shop"), std::pair{std::string("X-Sdk"), std::string("v1")});
  ASSERT_TRUE(pump(shop));
  EXPECT_EQ(shop.Result().status, 200);
  EXPECT_EQ(shop.Result().body, "v1");
  auto slow = Calibrex::Network::WebRequest::GetAsync(server.Url("/slow"), std::nullopt, 2);
  // One frame of 2.5 seconds passes the limit of 2 without a real wait.
  Frame(2.5);
  ASSERT_TRUE(pump(slow));
  EXPECT_EQ(slow.Result().error, engine::WebError::Timeout);
  engine::ResetEngine();  // closes the SDK client's connection before the server stops
}

}  // namespace
