/*
 * Checks the record of session and ad data that the bridge sends to the ad network plugin as JSON.
 * Tests raise the publisher SDK's analytics events by hand, then load a rewarded ad, because a
 * load is what sends a fresh record, and read back the last one sent. Counters and ad lists partly
 * live for one run and partly in the preferences, so Reboot saves, resets and boots again to tell
 * the two apart. A fixed clock makes the dates exact.
 */
#include "game/sdk/yxo/YxoTokenGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/io/Preferences.h"
#include "engine/loop/Application.h"
#include "engine/platform/AdNetworkPlugin.h"
#include "engine/platform/PublisherSdk.h"
#include "game/sdk/SdkExtensions.h"
#include "game/sdk/yxo/YxoSdk.h"
#include "support/EngineTest.h"

namespace {

using engine::json::Json;
using engine::PublisherSdk::AdFormat;
using engine::PublisherSdk::AdInfo;

class YxoTokenGeneratorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The clock is set before booting, because the install date and the session start are taken
    // from it.
    clock.SetUtcNow(engine::DateTime(2026, 3, 5, 14, 7, 9, engine::DateTimeKind::Utc));
    Boot();
  }
  // One run of the app: the SDK starts its ads, which starts the bridge and its record.
  void Boot() {
    YxoSdk::InstallMediationAdapter();
    engine::PublisherSdk::Settings settings;
    settings.initFrames = 0;
    settings.ads.interstitial.fill = settings.ads.rewarded.fill = false;  // the tests raise the ad events
    engine::PublisherSdk::Configure(settings);
  }
  // The app ends and starts again on the same device.
  void Reboot() {
    // Preferences are saved first, since the reset drops what is only in memory. The clock and
    // data path are then given back before the store is reloaded and the SDK boots. A failed save
    // leaves only this helper; the calling test goes on.
    ASSERT_TRUE(engine::Preferences::Save());
    engine::ResetEngine();
    engine::Time::SetClock(&clock);
    engine::Application::SetPersistentDataPath(DataFolder());
    engine::Preferences::Reload();
    Boot();
  }
  // Returns the last record sent, which later events do not change. A test that raises events must
  // cause another send before it reads them here.
  static Json Extras() { return Json::parse(engine::AdNetworkPlugin::LastExtras()); }
  // Ads built with the same number share their impression id, which is how several events describe
  // one ad.
  static AdInfo Ad(AdFormat format, int n, double cpm = 0.5) {
    AdInfo ad;
    ad.format = format;
    ad.impressionId = "imp-" + std::to_string(n);
    ad.adNetwork = "Net";
    ad.creativeId = "crea-" + std::to_string(n);
    ad.cpm = cpm;
    return ad;
  }
  // Besides adding an ad to the session, this serves the tests as a flush: the record it sends
  // holds the events raised before it.
  static void LoadRewarded(int n) {
    auto& events = engine::PublisherSdk::Analytics();
    events.OnRewardedVideoLoadRequestEvent.Invoke(Ad(AdFormat::Rewarded, n));
    events.OnRewardedVideoLoadedEvent.Invoke(Ad(AdFormat::Rewarded, n));
  }
  static std::vector<std::string> CreativeIds(const Json& list) {
    std::vector<std::string> ids;
    for (const Json& ad : list) ids.push_back(ad["crea_id"]);
    return ids;
  }
  // Both ends are included, so Range(2, 21) gives 20 ids.
  static std::vector<std::string> Range(int from, int to) {
    std::vector<std::string> ids;
    for (int n = from; n <= to; ++n) ids.push_back("crea-" + std::to_string(n));
    return ids;
  }
};

TEST_F(YxoTokenGeneratorTest, TheFirstRecordHasItsKeysInOrderAndNoPreviousSession) {
  const Json extras = Extras();
  std::vector<std::string> keys;
  for (auto it = extras.begin(); it != extras.end(); ++it) keys.push_back(it.key());
  // The comparison covers order as well as presence. Keys that need earlier data, such as
  // prev_session_start_date, oan_rv_impression_id and mmp_id, are absent from a first record.
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "engine_version", "opimentra_version", "plugin_version", "session_id", "install_date",
                      "session_start_date", "app_open_count_since_install", "session_count_since_install",
                      "oan_user_id", "game_count_since_install", "game_count", "perf_metrics",
                      "game_count_success", "play_time", "total_time", "attribution", "fs_load_index",
                      "rv_load_index", "fs_count_since_install", "rv_count_since_install",
                      "fs_click_count_since_install", "rv_click_count_since_install", "rev_gen",
                      "rev_gen_since_install", "count_req", "has_last_click", "last_x_session_desc",
                      "prev_x_session_desc", "first_x_session_desc", "has_skip_prior_rv", "ads_consent_given",
                      "idfa_authorization_status", "purchase_since_install"}));
  EXPECT_EQ(extras["plugin_version"], "1.0.2");
  EXPECT_EQ(extras["install_date"], "2026-03-05T14:07:09.000Z");
  // The load index is the number of the coming load, so it starts at 1 and reads 22 after 21
  // loads.
  EXPECT_EQ(extras["fs_load_index"], 1);
  EXPECT_EQ(extras["rv_load_index"], 1);
  EXPECT_EQ(extras["perf_metrics"].dump(), R"({"bad_frames":0,"terrible_frames":0})");
  EXPECT_EQ(extras["rev_gen"].dump(), R"({"fs":0.0,"rv":0.0})");
  EXPECT_TRUE(extras["prev_x_session_desc"].empty());
}

TEST_F(YxoTokenGeneratorTest, TwentyOneAdsKeepTheLastAndTheFirstTwentyAndTheRunBecomesTheNextPrevious) {
  for (int n = 1; n <= 21; ++n) LoadRewarded(n);
  const Json extras = Extras();
  // Both lists hold 20 ads. The 21st pushes crea-1 out of the last list, while the first list is
  // full and does not take it.
  EXPECT_EQ(CreativeIds(extras["last_x_session_desc"]), Range(2, 21));
  EXPECT_EQ(CreativeIds(extras["first_x_session_desc"]), Range(1, 20));
  EXPECT_EQ(extras["rv_load_index"], 22);
  EXPECT_EQ(extras["count_req"], 21);
  EXPECT_EQ(extras["oan_rv_impression_id"], "imp-21");
  // This ad was only loaded, so is_shown is 0 and the entry has no duration or click fields.
  EXPECT_EQ(extras["last_x_session_desc"][0].dump(),
            R"({"placement":"rv","crea_id":"crea-2","ad_network":"Net","cpm":0.5,"date":"2026-03-05T14:07:09.000Z","is_shown":0})");

  clock.Advance(3600);
  Reboot();
  const Json next = Extras();
  // The ended run's last list becomes the previous list and the new one starts empty. The first
  // list and the open count carry over from the store, while the load index starts again at 1.
  EXPECT_EQ(CreativeIds(next["prev_x_session_desc"]), Range(2, 21));
  EXPECT_TRUE(next["last_x_session_desc"].empty());
  EXPECT_EQ(CreativeIds(next["first_x_session_desc"]), Range(1, 20));
  EXPECT_EQ(next["prev_session_start_date"], "2026-03-05T14:07:09.000Z");
  EXPECT_EQ(next["session_start_date"], "2026-03-05T15:07:09.000Z");
  EXPECT_EQ(next["rv_load_index"], 1);
  EXPECT_EQ(next["app_open_count_since_install"], 2);
}

TEST_F(YxoTokenGeneratorTest, AClosedInterstitialIsListedOnceAndItsRevenueCountsOnce) {
  auto& events = engine::PublisherSdk::Analytics();
  // The cpm of 0.25 comes only with the load; the later events carry the default 0.5. The listed
  // ad keeps 0.25.
  events.OnInterstitialLoadedEvent.Invoke(Ad(AdFormat::Interstitial, 1, 0.25));
  events.OnInterstitialShownEvent.Invoke(Ad(AdFormat::Interstitial, 1));
  AdInfo impression = Ad(AdFormat::Interstitial, 1);
  impression.revenue = 0.75;
  events.OnImpressionTrackedEvent.Invoke(impression);
  events.OnInterstitialClickedEvent.Invoke(Ad(AdFormat::Interstitial, 1));
  clock.Advance(5);
  AdInfo closed = Ad(AdFormat::Interstitial, 1);
  // The listed duration is in whole seconds, rounded down: 4500 ms becomes 4. The listed date is
  // that of the close, five seconds after the load.
  closed.durationMs = 4500;
  events.OnInterstitialDismissedEvent.Invoke(closed);
  events.OnInterstitialDismissedEvent.Invoke(closed);  // a second close of the same impression
  LoadRewarded(2);  // sends the record

  const Json extras = Extras();
  // The two entries are the closed interstitial and the rewarded ad loaded to send the record. The
  // repeated close added neither an entry nor revenue.
  ASSERT_EQ(extras["last_x_session_desc"].size(), 2u);
  EXPECT_EQ(extras["last_x_session_desc"][0].dump(),
            R"({"placement":"fs","crea_id":"crea-1","ad_network":"Net","cpm":0.25,"date":"2026-03-05T14:07:14.000Z","duration":4,"is_shown":1,"is_clicked":1,"is_skipped":0})");
  EXPECT_EQ(extras["rev_gen"]["fs"], 0.75);
  EXPECT_EQ(extras["rev_gen_since_install"]["fs"], 0.75);
  EXPECT_EQ(extras["fs_click_count_since_install"], 1);
  EXPECT_EQ(engine::Preferences::GetInt("fs_click_count_key"), 1);
  EXPECT_EQ(extras["has_skip_prior_rv"], 1);  // any interstitial close counts as a skip
}

TEST_F(YxoTokenGeneratorTest, ClicksReachTheStoreAtTheCloseAndAnEarnedVideoClearsTheSkip) {
  auto& events = engine::PublisherSdk::Analytics();
  events.OnRewardedVideoShownEvent.Invoke(Ad(AdFormat::Rewarded, 1));
  events.OnRewardedVideoClickedEvent.Invoke(Ad(AdFormat::Rewarded, 1));
  // Until the ad closes, the click is held in memory only and the stored counter does not exist
  // yet.
  EXPECT_FALSE(engine::Preferences::HasKey("rv_click_count_key"));
  AdInfo earned = Ad(AdFormat::Rewarded, 1);
  earned.rewardEarned = true;
  events.OnRewardedVideoClosedEvent.Invoke(earned);
  EXPECT_EQ(engine::Preferences::GetInt("rv_click_count_key"), 1);
  LoadRewarded(2);
  EXPECT_EQ(Extras()["has_skip_prior_rv"], 0);
  EXPECT_EQ(Extras()["has_last_click"].dump(), R"({"fs":0,"rv":1})");
  // A second video without a click or a reward: its close sets the click flag back to 0 and the
  // skip flag to 1, so both describe the latest closed ad and not the whole session.
  events.OnRewardedVideoShownEvent.Invoke(Ad(AdFormat::Rewarded, 2));
  events.OnRewardedVideoClosedEvent.Invoke(Ad(AdFormat::Rewarded, 2));  // not earned
  LoadRewarded(3);
  EXPECT_EQ(Extras()["has_skip_prior_rv"], 1);
  EXPECT_EQ(Extras()["has_last_click"].dump(), R"({"fs":0,"rv":0})");
}

TEST_F(YxoTokenGeneratorTest, UnreadableStoresAreLoggedAndReadAsEmpty) {
  // Two stores hold text that does not parse. The third is valid JSON but an array where an object
  // is expected, so a wrong shape is covered too. Each is logged by its own reader, and start-up
  // goes on with empty values.
  engine::Preferences::SetString("first_ad_sessions_key", "{broken");
  engine::Preferences::SetString("attribution_data_key", "{broken");
  engine::Preferences::SetString("total_ads_revenue_key", "[1,2]");
  Reboot();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "YxoTokenHelper GetAdsSession error: "));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "YxoTokenHelper GetAttributionData error: "));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "YxoTokenHelper GetAdsRevenue error: "));
  const Json extras = Extras();
  EXPECT_TRUE(extras["first_x_session_desc"].empty());
  EXPECT_TRUE(extras["attribution"].empty());
  EXPECT_EQ(extras["rev_gen_since_install"]["fs"], 0.0);
}

TEST_F(YxoTokenGeneratorTest, AttributionAndGamesReachTheNextRecord) {
  auto& events = engine::PublisherSdk::Analytics();
  // The cost type is empty, so the sent record leaves it out, while the stored copy keeps it as an
  // empty string and uses capitalized key names.
  events.OnAttributionChangedEvent.Invoke({"ads", "spring", "", 1.5, "EUR"});
  engine::PublisherSdk::SetAttributionData(engine::PublisherSdk::AttributionData{"mmp", "user-7"});
  // 65500 ms gives a play_time of 65 whole seconds. The second game has no duration and a false
  // status, so it raises only game_count.
  engine::PublisherSdk::OnGameFinished(Json{{"status", true}, {"gameDuration", 65500}});
  engine::PublisherSdk::OnGameFinished(Json{{"status", false}});
  events.OnTrackPerformanceMetricsEvent.Invoke({3, 1});
  LoadRewarded(1);
  const Json extras = Extras();
  EXPECT_EQ(extras["attribution"].dump(), R"({"network":"ads","campaign":"spring","cost_amount":1.5,"cost_currency":"EUR"})");
  EXPECT_EQ(extras["mmp_id"], "user-7");
  EXPECT_EQ(extras["game_count"], 2);
  EXPECT_EQ(extras["game_count_success"], 1);
  EXPECT_EQ(extras["play_time"], 65);
  EXPECT_EQ(extras["perf_metrics"].dump(), R"({"bad_frames":3,"terrible_frames":1})");
  EXPECT_EQ(engine::Preferences::GetString("attribution_data_key"),
            R"({"Network":"ads","Campaign":"spring","CostType":"","CostAmount":1.5,"CostCurrency":"EUR"})");
}

TEST(SdkExtensionsTest, DatesAndAddOnlyDictionaries) {
  // The Local time keeps its clock figures, with no shift to UTC, and the milliseconds are padded
  // to three digits: 42 becomes .042.
  EXPECT_EQ(DateTimeExtension::ToIsoFormat(engine::DateTime(2024, 3, 5, 14, 7, 9, engine::DateTimeKind::Local).AddMilliseconds(42)),
            "2024-03-05T14:07:09.042Z");
  Json dictionary = Json::object();
  // An empty string counts as missing: "a" takes the fallback, while "b", which has none, adds no
  // key. An empty optional is skipped in the same way.
  DictionaryExtension::AddIfNotNull(dictionary, "a", std::string(""), std::string("fallback"));
  DictionaryExtension::AddIfNotNull(dictionary, "b", std::string(""));
  DictionaryExtension::AddIfNotNull(dictionary, "c", std::optional<int32_t>());
  DictionaryExtension::AddIfNotNull(dictionary, "d", std::optional<double>(2.5));
  EXPECT_EQ(dictionary.dump(), R"({"a":"fallback","d":2.5})");
  // An existing key is never overwritten; adding it again throws, even with a different value.
  EXPECT_THROW(DictionaryExtension::AddIfNotNull(dictionary, "a", std::string("again")), engine::ArgumentException);
  // An empty optional stays empty and does not turn into 0, so unknown remains distinct from
  // false.
  EXPECT_EQ(BoolExtensions::ToInt(std::optional<bool>()), std::nullopt);
  EXPECT_EQ(BoolExtensions::ToInt(std::optional<bool>(true)), 1);
}

}  // namespace
