// The live-ops documents' addresses: their forms, the escaping of names from
// outside, and the shop id that may name no other path.
#include "game/liveops/sdk/UrlHandlers.h"

#include "engine/io/Preferences.h"
#include "engine/loop/Application.h"
#include "engine/platform/PublisherSdk.h"
#include "game/liveops/sdk/LiveOpsSettings.h"
#include "game/liveops/sdk/TimeProvider.h"
#include "game/sdk/OrvaneCalibrexPersistentData.h"
#include "game/sdk/OrvanePimentraVariables.h"
#include "support/EngineTest.h"

namespace {

// A clock that stands still, so the date_time parameter can be compared in full: these values are
// written as 2026-03-07T14:05:09.042Z.
class FixedProvider : public IDateTimeProvider {
 public:
  engine::DateTime Now() const override { return engine::DateTime(2026, 3, 7, 14, 5, 9).AddMilliseconds(42); }
  engine::DateTime Today() const override { return Now().Date(); }
};

class UrlHandlersTest : public testing_support::EngineTest {
 protected:
  // Sets each value that the expected addresses spell out: bundle id, version, clock and service.
  // One test calls it a second time, because ResetEngine drops them.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::SetIdentifier("com.brassmoor.game");
    engine::Application::SetVersion("1.2.3");
    TimeProvider::SetCurrent(std::make_shared<FixedProvider>());
    LiveOpsSettings settings;
    // The slash at the end is deliberate: the addresses below have a single one before "api" and
    // "cdn".
    settings.liveops = "https://liveops.example/";
    std::string error;
    ASSERT_TRUE(settings.Apply(&error)) << error;
  }
};

TEST_F(UrlHandlersTest, TheDefaultOffersAddressListsThePublishersParametersThenOursEscaped) {
  EXPECT_EQ(OfferUrlHandler().GetURL(),
            "https://liveops.example/api/offers?bundle_id=com.brassmoor.game&app_version=1.2.3&platform=android"
            "&date_time=2026-03-07T14:05:09.042Z&ol_version=3.3.0");
  // The provider's pairs go in front of ours, and names are escaped like values. Unescaped, the
  // '&' in "a b&c=d#e" would start another parameter and the '#' would cut off everything after
  // it.
  OrvanePimentraVariables::RegisterParameterProvider([] {
    return OrvanePimentraVariables::Parameters{{"k", "v"}, {"seg ment", "a b&c=d#e"}};
  });
  EXPECT_EQ(OfferUrlHandler().GetURL(),
            "https://liveops.example/api/offers?k=v&seg%20ment=a%20b%26c%3Dd%23e&bundle_id=com.brassmoor.game"
            "&app_version=1.2.3&platform=android&date_time=2026-03-07T14:05:09.042Z&ol_version=3.3.0");
}

// A sandbox id selects the sandboxes address, and segments alone are enough for the simulations
// address.
TEST_F(UrlHandlersTest, DebugOverridesAskForTheSimulationOrTheSandbox) {
  OrvaneCalibrexPersistentData::SetSavedAppId("app");
  engine::Preferences::SetString("ocDebugSandboxId", R"({"Id":"sb1"})");
  EXPECT_EQ(OfferUrlHandler().GetURL(), "https://liveops.example/api/offers/sandboxes?appId=app&sandboxId=sb1&ol_version=3.3.0");

  engine::ResetEngine();  // the overrides are read once per start
  // The reset also clears the settings, without which every address would be empty, so the set-up
  // is run again before the new overrides are stored.
  SetUp();
  engine::Preferences::SetString("ocDebugSegmentsId", R"([{"Id":"s1"},{"Id":"s2"}])");
  // Tests and cohorts are sent only as pairs. Here 2 tests face 1 cohort, so both parameters are
  // left out while the segments still go, joined as s1,s2.
  engine::Preferences::SetString("ocDebugAbTestId", R"([{"Id":"t1"},{"Id":"t2"}])");
  engine::Preferences::SetString("ocDebugCohortId", R"([{"Id":"c1"}])");
  const std::string url = OfferUrlHandler().GetURL();
  EXPECT_TRUE(url.starts_with("https://liveops.example/api/offers/simulations?appId=")) << url;
  EXPECT_NE(url.find("&platform=android&appVersion=1.2.3&versionId="), std::string::npos) << url;
  EXPECT_NE(url.find("&segments=s1,s2"), std::string::npos) << url;
  EXPECT_EQ(url.find("abTestId"), std::string::npos) << "two tests and one cohort do not pair";
  EXPECT_EQ(url.find("cohortId"), std::string::npos);
  EXPECT_TRUE(url.ends_with("&ol_version=3.3.0"));
}

// The id becomes a file name in the address. "../x" would climb to another folder and "a?b" would
// start a query, so both fall back to default.json, as do a missing and an empty id.
TEST_F(UrlHandlersTest, TheShopAddressTakesTheRemoteIdOnlyWhenItNamesNoOtherPlace) {
  const struct {
    const char* configuration;
    const char* ending;
  } cases[] = {
      {R"({})", "/com.brassmoor.game/default.json"},
      {R"({"ShopManagementClass":{"shopId":""}})", "/com.brassmoor.game/default.json"},
      {R"({"ShopManagementClass":{"shopId":"spring_2027"}})", "/com.brassmoor.game/spring_2027.json"},
      {R"({"ShopManagementClass":{"shopId":"../x"}})", "/com.brassmoor.game/default.json"},
      {R"({"ShopManagementClass":{"shopId":"a?b"}})", "/com.brassmoor.game/default.json"},
  };
  for (const auto& c : cases) {
    // Replaces the configuration left by the row before. The parse result is dereferenced at once,
    // so each row must be valid JSON.
    engine::PublisherSdk::SetRemoteConfiguration(*engine::json::Parse(c.configuration));
    engine::PublisherSdk::FinishInitialization();
    EXPECT_EQ(ShopUrlHandler().GetURL(), std::string("https://liveops.example/cdn") + c.ending) << c.configuration;
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The remote shop id is not 1 to 64 letters"));
}

TEST_F(UrlHandlersTest, WithoutAServiceNothingIsAskedAndPlainHttpOnlyReachesThisMachine) {
  // Undoes the service address applied by SetUp; with none set, both handlers give an empty
  // address instead of a partial one.
  engine::ResetEngine();
  EXPECT_EQ(OfferUrlHandler().GetURL(), "");
  EXPECT_EQ(ShopUrlHandler().GetURL(), "");

  std::string error;
  LiveOpsSettings remote;
  remote.liveops = "http://liveops.example";
  // Plain http is refused for a remote host and the error names the scheme needed; the loopback
  // address below is accepted.
  EXPECT_FALSE(remote.Apply(&error));
  EXPECT_NE(error.find("https"), std::string::npos);
  LiveOpsSettings local;
  local.liveops = "http://127.0.0.1:7350/liveops";
  EXPECT_TRUE(local.Apply(&error));
  // The base's port and path are kept, with "/api/offers" added after "/liveops".
  EXPECT_TRUE(OfferUrlHandler().GetURL().starts_with("http://127.0.0.1:7350/liveops/api/offers?"));
}

TEST_F(UrlHandlersTest, AnEmptyClockIsRefusedAndTheOldOneKept) {
  // A null provider is reported and dropped, so Now() goes on answering from the clock set in
  // SetUp.
  TimeProvider::SetCurrent(nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DateTime provider cannot be null."));
  EXPECT_EQ(TimeProvider::Now(), FixedProvider().Now());
}

}  // namespace
