/*
 * Checks the simulated publisher SDK: loading and showing ads, pacing of interstitials, launch and
 * session counts, consent, settings files and the ledger of earned rewards. A test builds
 * Settings, passes them to Configure and then runs frames, because loading and most answers are
 * counted in frames while late answers and pacing go by time. Each show takes its result from a
 * scripted outcome, either the format's default or one queued for it. Calling Configure again
 * stands for a new launch of the app, and that is how the tests see what is kept on disk or in the
 * preferences.
 */
#include "engine/platform/PublisherSdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/File.h"
#include "engine/io/Preferences.h"

#include "support/EngineTest.h"

namespace {

using namespace engine;
using PublisherSdk::AdFormat;
using PublisherSdk::AdOutcome;

// Holds the helpers for building settings and the event trail; the ledger tests derive from it as
// well.
class PublisherSdkAdsTest : public testing_support::EngineTest {
 protected:
  // The SDK with both formats loading in `loadFrames` frames after its start.
  void Start(PublisherSdk::AdSettings ads, int32_t initFrames = 0) {
    PublisherSdk::Settings settings;
    settings.initFrames = initFrames;
    settings.ads = std::move(ads);
    PublisherSdk::Configure(settings);
  }
  // Gives both formats the same load time and outcome. Setting pacing.scripted fixes the pacing's
  // answer, so the rules on seconds and games stay out of the way; the pacing test puts nullopt
  // there to bring them in.
  static PublisherSdk::AdSettings Ads(int32_t loadFrames, AdOutcome outcome = {}) {
    PublisherSdk::AdSettings ads;
    ads.interstitial.loadFrames = ads.rewarded.loadFrames = loadFrames;
    ads.interstitial.outcome = ads.rewarded.outcome = outcome;
    ads.pacing.scripted = true;
    return ads;
  }
  // Every ad event, in the order raised.
  void Follow() {
    // Records from the moment of the call, so calling it before or after the first load decides
    // whether that load's events are in the trail.
    auto& a = PublisherSdk::Analytics();
    auto note = [this](const char* name) { return [this, name](const PublisherSdk::AdInfo&) { trail.push_back(name); }; };
    subs.push_back(a.OnRewardedVideoLoadRequestEvent.Subscribe(note("request")));
    subs.push_back(a.OnRewardedVideoLoadedEvent.Subscribe(note("loaded")));
    subs.push_back(a.OnRewardedVideoShownEvent.Subscribe(note("shown")));
    subs.push_back(a.OnImpressionTrackedEvent.Subscribe(note("impression")));
    subs.push_back(a.OnRewardedVideoClosedEvent.Subscribe([this](const PublisherSdk::AdInfo& ad) {
      trail.push_back(ad.rewardEarned ? "closed earned" : "closed");
    }));
    subs.push_back(PublisherSdk::RewardedVideo().OnShow.Subscribe([this] { trail.push_back("OnShow"); }));
    subs.push_back(PublisherSdk::RewardedVideo().OnRewardShowed.Subscribe([this] { trail.push_back("OnRewardShowed"); }));
  }

  std::vector<std::string> trail;
  // Declared after trail, so the handles are destroyed before the list that their callbacks write
  // to.
  std::vector<Subscription> subs;
};

TEST_F(PublisherSdkAdsTest, AnAdLoadsAfterItsRequestAndTheAvailabilityEventFollowsIt) {
  // One frame until the SDK starts, then three until the ads are there. The request goes out in
  // frame 1, so the ad is still absent after frame 3 and available after frame 4.
  Start(Ads(3), 1);
  std::vector<bool> changes;
  auto s = PublisherSdk::RewardedVideoAvailabilityChanged().Subscribe([&](bool loaded) { changes.push_back(loaded); });
  Follow();
  EXPECT_FALSE(PublisherSdk::IsAdAvailable(AdFormat::Rewarded));
  Frame();  // the SDK starts and asks for its ads
  EXPECT_EQ(trail, (std::vector<std::string>{"request"}));
  Frames(2);
  EXPECT_FALSE(PublisherSdk::IsAdAvailable(AdFormat::Rewarded));
  Frame();
  EXPECT_TRUE(PublisherSdk::IsAdAvailable(AdFormat::Rewarded));
  EXPECT_TRUE(PublisherSdk::IsAdAvailable(AdFormat::Interstitial));
  // The interstitial became available too, yet there is one entry: this event speaks for rewarded
  // videos alone.
  EXPECT_EQ(changes, (std::vector<bool>{true}));

  // Taking the fill away removes a loaded ad at once and raises the event inside the call, without
  // a frame.
  PublisherSdk::SetFill(AdFormat::Rewarded, false);
  EXPECT_FALSE(PublisherSdk::IsAdAvailable(AdFormat::Rewarded));
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(PublisherSdkAdsTest, EachShowAnswersAsItsScriptSays) {
  struct Case {
    AdOutcome outcome;
    int frames;                   // frames run after the show
    std::vector<bool> answers;    // what onComplete heard
    bool loadedAgainBeforeAnswer;  // the ad is still there (no fill shows nothing)
  } cases[] = {
      {{AdOutcome::Kind::Completed, 5}, 4, {}, false},
      {{AdOutcome::Kind::Completed, 5}, 5, {true}, false},
      {{AdOutcome::Kind::Skipped, 5}, 5, {false}, false},
      {{AdOutcome::Kind::NoFill}, 0, {false}, true},
      {{AdOutcome::Kind::Hang}, 600, {}, false},
      {{AdOutcome::Kind::Twice, 2}, 2, {true, true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome.kind));
    // Every case starts from a fresh engine. The fixture's clock is set again after the reset, so
    // that frames keep running on it.
    ResetEngine();
    Time::SetClock(&clock);
    // With no start or load delay the ad is there as soon as Start returns, and c.frames counts
    // from the show alone.
    Start(Ads(0));
    ASSERT_TRUE(PublisherSdk::IsAdAvailable(AdFormat::Rewarded));
    // Applies to the next show of this format, in place of the default outcome in the settings.
    PublisherSdk::QueueAdOutcome(AdFormat::Rewarded, c.outcome);
    std::vector<bool> answers;
    PublisherSdk::ShowRewardedVideo([&](bool earned) { answers.push_back(earned); }, "shop_slot");
    // A show uses up the loaded ad, so it is gone until the next load. NoFill shows nothing and
    // leaves it in place.
    EXPECT_EQ(PublisherSdk::IsAdAvailable(AdFormat::Rewarded), c.loadedAgainBeforeAnswer);
    if (c.outcome.kind != AdOutcome::Kind::NoFill) EXPECT_TRUE(answers.empty());  // never inside the show
    Frames(c.frames);
    EXPECT_EQ(answers, c.answers);
  }
}

TEST_F(PublisherSdkAdsTest, ACompletedVideoRaisesItsStartInTheShowAndItsEndBeforeTheAnswer) {
  Start(Ads(1, {AdOutcome::Kind::Completed, 3}));
  Frame();
  // Subscribed after the first load, so the trail starts with the show and has no "request" or
  // "loaded" from before it.
  Follow();
  PublisherSdk::ShowRewardedVideo([&](bool earned) { trail.push_back(earned ? "answer true" : "answer false"); }, "x");
  EXPECT_EQ(trail, (std::vector<std::string>{"OnShow", "shown", "impression"}));
  Frames(3);
  // The reward events come before the caller's answer, and the request for the next ad comes after
  // it. Code in the callback therefore runs before the next load has been asked for.
  EXPECT_EQ(trail, (std::vector<std::string>{"OnShow", "shown", "impression", "closed earned", "OnRewardShowed",
                                             "answer true", "request"}));
  Frame();
  // The next ad arrives one frame after its request, as Ads(1) says.
  EXPECT_EQ(trail.back(), "loaded");
  EXPECT_EQ(PublisherSdk::GetShowRewardedVideoCount(), 1);
}

TEST_F(PublisherSdkAdsTest, ALateAnswerWaitsForRealTimeAndNoVideoAnswersFalseAtOnce) {
  // The answer waits for 3000 ms of time, not for a number of frames: 10 frames of 0.25 s make 2.5
  // s and are too few, and two more reach 3 s.
  Start(Ads(0, {AdOutcome::Kind::Late, 1, 3000}));
  int notAvailable = 0;
  auto s = PublisherSdk::RewardedVideoNotAvailable().Subscribe([&] { ++notAvailable; });
  std::vector<bool> answers;
  PublisherSdk::ShowRewardedVideo([&](bool earned) { answers.push_back(earned); }, "x");
  Frames(10, 0.25);  // 2.5 s
  EXPECT_TRUE(answers.empty());
  std::vector<bool> second;
  // The first video is still pending here. This second show is answered inside the call and must
  // neither complete nor replace the first one's callback.
  PublisherSdk::ShowRewardedVideo([&](bool earned) { second.push_back(earned); }, "y");  // none loaded meanwhile
  EXPECT_EQ(second, (std::vector<bool>{false}));
  EXPECT_EQ(notAvailable, 1);
  Frames(2, 0.25);
  EXPECT_EQ(answers, (std::vector<bool>{true}));
}

TEST_F(PublisherSdkAdsTest, InterstitialPacingCountsSecondsAndGamesSinceTheLastAd) {
  PublisherSdk::AdSettings ads = Ads(0, {AdOutcome::Kind::Completed, 1});
  // With scripted left empty, the three rules below decide: 30 s after the start for the first ad,
  // then 60 s and 2 finished games between ads.
  ads.pacing = {.scripted = std::nullopt, .secondsSinceStart = 30, .secondsBetweenAds = 60, .gamesBetweenAds = 2};
  Start(ads);
  EXPECT_FALSE(PublisherSdk::AreInterstitialDisplayConditionsMet());
  std::vector<bool> answers;
  PublisherSdk::ShowInterstitial([&](bool shown) { answers.push_back(shown); }, false);
  EXPECT_EQ(answers, (std::vector<bool>{false}));  // refused at once by the pacing
  // No game has finished yet, so this also shows that the games rule does not hold back the first
  // ad.
  Frame(30);
  EXPECT_TRUE(PublisherSdk::AreInterstitialDisplayConditionsMet());
  PublisherSdk::ShowInterstitial([&](bool shown) { answers.push_back(shown); }, false);
  Frame();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  // The 60 s are over, but both rules must be met, and the second game is still to come.
  Frame(60);
  PublisherSdk::OnGameFinished(json::Json::object());
  EXPECT_FALSE(PublisherSdk::AreInterstitialDisplayConditionsMet());  // one game of two
  PublisherSdk::OnGameFinished(json::Json::object());
  EXPECT_TRUE(PublisherSdk::AreInterstitialDisplayConditionsMet());
  // Ignoring the conditions shows even when the pacing says no.
  PublisherSdk::ShowInterstitial([&](bool shown) { answers.push_back(shown); }, false);
  Frame();
  // Follows the previous ad after a single frame, with neither the seconds nor the games
  // fulfilled; the last argument overrides the pacing.
  PublisherSdk::ShowInterstitial([&](bool shown) { answers.push_back(shown); }, true);
  Frame();
  EXPECT_EQ(answers, (std::vector<bool>{false, true, true, true}));
  // Four calls but three shows: the one refused by the pacing is not counted.
  EXPECT_EQ(PublisherSdk::GetShowInterstitialCount(), 3);
}

TEST_F(PublisherSdkAdsTest, EachStartIsOneLaunchAndOneSessionAndTheFirstLaunchDateIsKept) {
  clock.SetUtcNow(DateTime(2026, 3, 5, 14, 7, 9, DateTimeKind::Utc));
  Start(Ads(1));
  const std::string firstSession = PublisherSdk::CurrentSession().id;
  const std::string user = PublisherSdk::UserId();
  clock.SetUtcNow(DateTime(2026, 4, 1, 0, 0, 0, DateTimeKind::Utc));
  Start(Ads(1));
  // The date is stored as Unix seconds: 1772719629 is 14:07:09 UTC on 5 March 2026. The second
  // start, with the clock moved to April, must not overwrite it.
  EXPECT_EQ(Preferences::GetInt("OrvanePimentra_FirstAppLaunchDate"), 1772719629);
  EXPECT_EQ(PublisherSdk::GetFirstAppLaunchDate(), DateTime(2026, 3, 5, 14, 7, 9, DateTimeKind::Utc));
  EXPECT_EQ(PublisherSdk::GetAppLaunchCount(), 2);
  EXPECT_EQ(PublisherSdk::CurrentSession().count, 2);
  // A session id is new with every start, while the user id below is kept across starts.
  EXPECT_NE(PublisherSdk::CurrentSession().id, firstSession);
  EXPECT_EQ(PublisherSdk::UserId(), user);
}

TEST_F(PublisherSdkAdsTest, TheMediationAdapterHearsTheConsentWhenTheAdsStart) {
  std::vector<std::pair<bool, bool>> heard;
  // Set before Configure, so the adapter is in place when the start reports the consent.
  PublisherSdk::SetMediationAdapter([&](bool consent, bool doNotSell) { heard.push_back({consent, doNotSell}); });
  PublisherSdk::Settings settings;
  settings.initFrames = 2;
  settings.result.AdsConsentGranted = true;
  settings.doNotSellApplies = true;
  PublisherSdk::Configure(settings);
  Frame();
  // Start-up takes two frames here, and the adapter must not hear anything before it is over.
  EXPECT_TRUE(heard.empty());
  Frame();
  EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{true, true}}));
}

TEST_F(PublisherSdkAdsTest, SettingsComeFromTheirFileAndABadFileGivesTheDefaults) {
  const std::string path = File::Combine(DataFolder(), "PublisherSdk.json");
  // Leaves out many keys on purpose. Those must keep their defaults, also inside an object that is
  // partly given, such as Pacing with its 60 seconds between ads.
  ASSERT_TRUE(File::WriteAllText(path, R"({"InitFrames": 3, "AnalyticsPath": "out/analytics.jsonl",
    "Ads": {"Rewarded": {"Fill": false, "Outcome": {"Kind": "Skipped", "Frames": 7}},
            "Pacing": {"GamesBetweenAds": 4}}})"));
  PublisherSdk::Settings read = PublisherSdk::LoadSettings(path, "/data");
  EXPECT_EQ(read.initFrames, 3);
  // The relative path from the file is joined to the folder passed as the second argument.
  EXPECT_EQ(read.analyticsPath, "/data/out/analytics.jsonl");
  EXPECT_FALSE(read.ads.rewarded.fill);
  EXPECT_EQ(read.ads.rewarded.outcome.kind, AdOutcome::Kind::Skipped);
  EXPECT_EQ(read.ads.rewarded.outcome.frames, 7);
  EXPECT_TRUE(read.ads.interstitial.fill);
  EXPECT_EQ(read.ads.pacing.gamesBetweenAds, 4);
  EXPECT_EQ(read.ads.pacing.secondsBetweenAds, 60);

  ASSERT_TRUE(File::WriteAllText(path, "{broken"));
  PublisherSdk::Settings defaults = PublisherSdk::LoadSettings(path, "/data");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Publisher SDK settings are malformed"));
  // The defaults, not the 3 read a moment ago: nothing carries over from the earlier load.
  EXPECT_EQ(defaults.initFrames, 1);
  EXPECT_TRUE(defaults.analyticsPath.empty());
}

}  // namespace

namespace {

class RewardedLedgerTest : public PublisherSdkAdsTest {
 protected:
  std::string LedgerPath() const { return DataFolder() + "/PublisherSdk/rewarded.json"; }
  // The ad is ready as soon as this returns. Calling it again within a test acts as a relaunch
  // that reads the same ledger file.
  void StartWithLedger(AdOutcome outcome) {
    PublisherSdk::Settings settings;
    settings.initFrames = 0;
    settings.ads = Ads(0, outcome);
    settings.rewardedLedgerPath = LedgerPath();
    PublisherSdk::Configure(settings);
  }
};

TEST_F(RewardedLedgerTest, AnEarnedVideoIsOnDiskBeforeItsAnswerAndStaysUntilAcknowledged) {
  StartWithLedger({AdOutcome::Kind::Completed, 2});
  bool onDiskAtAnswer = false;
  PublisherSdk::ShowRewardedVideo(
      [&](bool earned) {
        EXPECT_TRUE(earned);
        // Reads the file inside the callback, because that is the one place where the order shows:
        // the reward must already be written when the game hears of it, or a kill right after the
        // answer would lose it.
        auto text = File::ReadAllText(LedgerPath());
        onDiskAtAnswer = text && text->find("intent-1") != std::string::npos;
      },
      "small_pack", "intent-1");
  // More than the outcome's 2 frames, so the video has certainly ended and answered.
  Frames(4);
  EXPECT_TRUE(onDiskAtAnswer);
  // A new start (after a kill) finds it again.
  StartWithLedger({AdOutcome::Kind::Completed, 2});
  ASSERT_EQ(PublisherSdk::UnacknowledgedRewards().size(), 1u);
  EXPECT_EQ(PublisherSdk::UnacknowledgedRewards()[0].intentId, "intent-1");
  EXPECT_EQ(PublisherSdk::UnacknowledgedRewards()[0].placement, "small_pack");
  EXPECT_EQ(PublisherSdk::GetEarnedRewardCount(), 1);
  // The start that follows shows that the acknowledgement itself reached the disk, and not just
  // the list in memory.
  PublisherSdk::AcknowledgeReward("intent-1");
  StartWithLedger({AdOutcome::Kind::Completed, 2});
  EXPECT_TRUE(PublisherSdk::UnacknowledgedRewards().empty());
  EXPECT_EQ(PublisherSdk::GetEarnedRewardCount(), 1) << "the count of earned videos stays";
}

TEST_F(RewardedLedgerTest, OnlyEarnedVideosWithAnIntentAreRecorded) {
  StartWithLedger({AdOutcome::Kind::Skipped, 2});
  PublisherSdk::ShowRewardedVideo([](bool) {}, "skipped", "intent-skipped");
  Frames(4);
  PublisherSdk::QueueAdOutcome(AdFormat::Rewarded, {AdOutcome::Kind::Completed, 2});
  // This video is earned but has no intent id, so there is nothing to acknowledge it by. It enters
  // neither the ledger nor the count of earned rewards.
  PublisherSdk::ShowRewardedVideo([](bool) {}, "no intent");
  Frames(4);
  EXPECT_TRUE(PublisherSdk::UnacknowledgedRewards().empty());
  EXPECT_EQ(PublisherSdk::GetEarnedRewardCount(), 0);
}

TEST_F(RewardedLedgerTest, AMalformedLedgerIsLoggedAndReadsEmpty) {
  std::filesystem::create_directories(DataFolder() + "/PublisherSdk");
  // Cut off in the middle of an object, as a broken write might leave it. The file must be there
  // before the start, since that is when the ledger is read.
  ASSERT_TRUE(File::WriteAllText(LedgerPath(), "[{\"IntentId\": 3"));
  StartWithLedger({AdOutcome::Kind::Completed, 2});
  // The SDK still starts: a ledger it can't parse counts as empty and leaves an error in the log.
  EXPECT_TRUE(PublisherSdk::UnacknowledgedRewards().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "rewarded-video ledger"));
}

}  // namespace
