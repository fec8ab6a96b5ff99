/*
 * Checks how the registry fills itself from the SDK's remote configuration and hands records out
 * by C++ type. The tests choose when the SDK finishes and which JSON object it holds, then
 * initialise a registry, either through a context boot or by calling InitializeAsync directly, and
 * read the records and the captured log. The registry is filled once, on the SDK's signal or when
 * the time-out runs out, and later signals or initialisations leave it alone. Values that the JSON
 * lacks or gives in the wrong type stay at the defaults of the record's class.
 */
#include "game/core/config/RemoteConfigService.h"

#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "engine/io/Resources.h"
#include "engine/platform/PublisherSdk.h"
#include "game/core/config/records/RegisteredRecords.h"
#include "game/core/CoreTestContext.h"

namespace {

using engine::LogLevel;
using engine::json::Json;
namespace Sdk = engine::PublisherSdk;

class RemoteConfigServiceTest : public testing_support::CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    // Starts from an empty object, so a test that sets no configuration of its own sees the record
    // defaults.
    Sdk::SetRemoteConfiguration(Json::object());
  }
  // The SDK finishes after `frames` frames (or never).
  void SdkFinishesAfter(int32_t frames) {
    Sdk::Settings settings;
    settings.initFrames = frames;
    Sdk::Configure(settings);
  }
  // Boots a whole context around one registry. The reference returned belongs to the context's
  // locator, so it must not be used after the context is gone.
  RemoteConfigService& BootRegistry(int32_t timeoutMs = RemoteConfigService::kDefaultInitTimeoutMs) {
    RemoteConfigService* registry = nullptr;
    CreateContext([&](Services::ServiceLocator& services) {
      auto owned = std::make_unique<RemoteConfigService>(timeoutMs);
      // Taken before the move, since `owned` is empty afterwards.
      registry = owned.get();
      services.Add(std::move(owned));
    });
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and so do not
    // compile in a function that returns a reference.
    EXPECT_TRUE(Boot(2000));
    return *registry;
  }
};

TEST_F(RemoteConfigServiceTest, BootWaitsForTheSdkAndRegistersEveryRecord) {
  SdkFinishesAfter(5);
  Sdk::SetRemoteConfiguration(Json::parse(R"({"GameplayConfig": {"ShowHealthBarText": false},
                                              "ABTestingFTUE": {"Activate": true, "FreeBlessings": [2, 0, 2]}})"));
  RemoteConfigService& registry = BootRegistry();

  EXPECT_TRUE(registry.IsInitialized());
  // The SDK needs five frames, so a smaller frame count would mean that the boot went on without
  // waiting for it.
  EXPECT_GE(engine::Time::frameCount(), 5);
  // 74 fetched records, the bundles, and the two providers.
  EXPECT_EQ(registry.Count(), 77u);
  // The default is true, so false can have come from the JSON alone.
  EXPECT_FALSE(RemoteConfigServiceExtension::GetRemoteConfiguration<GameplayConfig>().ShowHealthBarText);
  const auto& ftue = RemoteConfigServiceExtension::GetRemoteConfiguration<ABTestingFTUE>();
  EXPECT_TRUE(ftue.Activate);
  // The three numbers [2, 0, 2] give two ids. They are copied into a vector below so that their
  // order is compared too.
  const auto ids = ftue.ComputeFreeBlessingsId();
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.end()),
            (std::vector<std::string>{"UIMenu_Blessings_HealthButton", "UIMenu_Blessings_SpeedButton"}));
  // Records the configuration lacks hold their defaults.
  EXPECT_EQ(registry.GetRemoteConfiguration<ABTestingMiniBossesConfig>().miniBossStartingLevel, 6);
  // Records missing from the JSON are normal and must not warn; compare the wrong-type test, where
  // warnings are expected.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(RemoteConfigServiceTest, LookupIsByExactType) {
  SdkFinishesAfter(0);
  RemoteConfigService& registry = BootRegistry();
  // A record that is reachable through a provider is not registered under its own type. The banner
  // and timer texts are read from the gacha provider below.
  EXPECT_THROW(registry.GetRemoteConfiguration<ABGachaBanner>(), engine::KeyNotFound);
  EXPECT_THROW(registry.GetRemoteConfiguration<BalancingConfig>(), engine::KeyNotFound);  // only its two kinds
  EXPECT_THROW(registry.GetRemoteConfiguration<ABTestingIapOffer>(), engine::KeyNotFound);
  const auto& gacha = registry.GetRemoteConfiguration<CSVGachaDataProvider>();
  EXPECT_EQ(gacha.BannerCSV(), ABGachaBanner{}.CSV);
  EXPECT_EQ(gacha.TimerCSV(), ABGachaTimers{}.CSV);
  EXPECT_EQ(registry.GetRemoteConfiguration<CSVSkillTreeDataProvider>().GetColumnsIndexes()[0].size(), 149u);
  // The bundles object is registered while still empty: it is filled by Generate, which needs a
  // skill tree.
  EXPECT_FALSE(registry.GetRemoteConfiguration<SkillTreeBundles>()._isGenerated);
}

TEST_F(RemoteConfigServiceTest, AnSdkThatFinishedEarlierFillsTheRegistryInsideTheSubscription) {
  SdkFinishesAfter(0);
  RemoteConfigService registry;
  // No frame runs between this call and the checks, so the fill has to happen synchronously,
  // inside the call.
  auto task = registry.InitializeAsync(nullptr);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(registry.Count(), 77u);
  // A second initialisation completes at once and fetches nothing again.
  registry.Register(std::make_unique<GameplayConfig>());
  // The SDK holds no value for this field and its default is true. A second fetch would therefore
  // bring true back and fail the last check.
  registry.GetRemoteConfiguration<GameplayConfig>().ShowHealthBarText = false;
  auto again = registry.InitializeAsync(nullptr);
  EXPECT_TRUE(again.IsCompletedSuccessfully());
  EXPECT_FALSE(registry.GetRemoteConfiguration<GameplayConfig>().ShowHealthBarText);
}

TEST_F(RemoteConfigServiceTest, ASecondSdkSignalChangesNothing) {
  // The SDK stays silent until FinishInitialization is called by hand, which lets the test hold
  // the task open and then signal twice.
  SdkFinishesAfter(Sdk::kNever);
  RemoteConfigService registry;
  auto task = registry.InitializeAsync(nullptr);
  EXPECT_FALSE(task.IsCompleted());
  Sdk::SetRemoteConfiguration(Json::parse(R"({"GameplayConfig": {"ShowHealthBarText": false}})"));
  Sdk::FinishInitialization();
  // The task is checked after one more frame, not directly after the signal.
  Frame();
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  // The opposite value is put in before the second signal, so reading the configuration again
  // would turn the field to true.
  Sdk::SetRemoteConfiguration(Json::parse(R"({"GameplayConfig": {"ShowHealthBarText": true}})"));
  Sdk::FinishInitialization();
  EXPECT_FALSE(registry.GetRemoteConfiguration<GameplayConfig>().ShowHealthBarText);
  EXPECT_EQ(registry.Count(), 77u);
}

TEST_F(RemoteConfigServiceTest, AnSdkThatNeverAnswersGivesDefaultsAfterTheTimeOut) {
  SdkFinishesAfter(Sdk::kNever);
  // The limit is 2000 ms. The 60 frames below cover one second of it, and the 120 frames allowed
  // after them reach three seconds, so the time-out has to fall inside that second wait.
  RemoteConfigService registry(2000);
  auto task = registry.InitializeAsync(nullptr);
  Frames(60);  // one second
  EXPECT_FALSE(task.IsCompleted());
  // Nothing is registered while the wait lasts: an early lookup throws and does not hand out
  // defaults.
  EXPECT_THROW(registry.GetRemoteConfiguration<GameplayConfig>(), engine::KeyNotFound);
  EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 120));
  // Running out of time counts as success with a warning, so a silent SDK cannot fail the boot.
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "did not finish initialising"));
  EXPECT_TRUE(registry.GetRemoteConfiguration<GameplayConfig>().ShowHealthBarText);
  EXPECT_EQ(registry.Count(), 77u);
  // The SDK answering late changes nothing.
  Sdk::SetRemoteConfiguration(Json::parse(R"({"GameplayConfig": {"ShowHealthBarText": false}})"));
  Sdk::FinishInitialization();
  EXPECT_TRUE(registry.GetRemoteConfiguration<GameplayConfig>().ShowHealthBarText);
}

TEST_F(RemoteConfigServiceTest, AFieldOfTheWrongTypeIsLoggedAndKeepsItsDefault) {
  // Three depths of mistake: one bad field in a good record, one bad element in a list, and a
  // record that is no object at all.
  Sdk::SetRemoteConfiguration(Json::parse(R"({
      "ABTestingMiniBossesConfig": {"miniBossStartingLevel": "six", "useMiniBosses": false},
      "BossTicketShopConfig": {"TicketPrices": [1, "two", 3]},
      "LowDeckPopupConfig": 42})"));
  SdkFinishesAfter(0);
  RemoteConfigService registry;
  auto task = registry.InitializeAsync(nullptr);
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  const auto& bosses = registry.GetRemoteConfiguration<ABTestingMiniBossesConfig>();
  EXPECT_EQ(bosses.miniBossStartingLevel, 6);
  // The good field next to the bad one is still applied, so a failure costs one field and not the
  // record.
  EXPECT_FALSE(bosses.useMiniBosses);
  // The serialiser drops a malformed element of a list and keeps the others.
  EXPECT_EQ(registry.GetRemoteConfiguration<BossTicketShopConfig>().TicketPrices, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(registry.GetRemoteConfiguration<LowDeckPopupConfig>().DeckPowerThreshold, 90);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ABTestingMiniBossesConfig"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "BossTicketShopConfig"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LowDeckPopupConfig"));
}

// The stand-in reads the file keyed by record type name; a file that is not a
// JSON object leaves every record at its defaults.
TEST_F(RemoteConfigServiceTest, TheConfigurationFileIsReadAndAMalformedOneGivesDefaults) {
  std::string folder = ::testing::TempDir() + "remote_config_test";
  std::string path = engine::File::Combine(folder, "RemoteConfig.json");
  // The first text sets false, against a default of true, to prove that the file was read. The
  // second is cut off in the middle of a word. The third is valid JSON, but an array and not an
  // object.
  struct Case {
    const char* text;
    bool showHealthBarText;
    bool errorLogged;
  } cases[] = {{R"({"GameplayConfig": {"ShowHealthBarText": false}})", false, false},
               {R"({"GameplayConfig": {"ShowHealthBarText": fal)", true, true},
               {R"([1, 2, 3])", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Gives each case a fresh engine, after which the test clock has to be set again.
    engine::ResetEngine();
    engine::Time::SetClock(&clock);
    log.Clear();
    ASSERT_TRUE(engine::File::WriteAllText(path, c.text));
    Sdk::Settings settings;
    settings.initFrames = 0;
    settings.remoteConfigPath = path;
    Sdk::Configure(settings);
    RemoteConfigService registry;
    auto task = registry.InitializeAsync(nullptr);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(registry.GetRemoteConfiguration<GameplayConfig>().ShowHealthBarText, c.showHealthBarText);
    EXPECT_EQ(log.Contains(LogLevel::Error, "Remote configuration file is malformed"), c.errorLogged);
  }
}

TEST_F(RemoteConfigServiceTest, TheShippedConfigurationFileIsValid) {
  auto text = engine::Resources::ReadText("RemoteConfig.json");
  ASSERT_TRUE(text);
  auto json = engine::json::Parse(*text);
  ASSERT_TRUE(json && json->is_object());
  Sdk::SetRemoteConfiguration(*json);
  SdkFinishesAfter(0);
  RemoteConfigService registry;
  auto task = registry.InitializeAsync(nullptr);
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  // A field of the wrong type logs a warning, so zero warnings means that the shipped values fit
  // their records.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(RemoteConfigServiceTest, TheExtensionNeedsAContext) {
  // No context was created here. The extension throws in that case, so callers get no null to test
  // for.
  EXPECT_THROW(RemoteConfigServiceExtension::GetRemoteConfigService(), engine::InvalidOperation);
}

}  // namespace
