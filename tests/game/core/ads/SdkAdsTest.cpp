/*
 * Drives the ad calls against a scripted publisher SDK and checks what callers and subscribers
 * hear. A test first configures the SDK's load delay and outcome, then shows ads and steps frames
 * so that the answers can arrive. Results are collected in vectors, which exposes a repeated or
 * early callback as well as a wrong value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/PublisherSdk.h"
#include "game/core/ads/SdkAds.h"
#include "game/sdk/SdkAnalytics.h"
#include "support/EngineTest.h"

namespace {

using engine::PublisherSdk::AdFormat;
using engine::PublisherSdk::AdOutcome;

class OrvanePimentraAdsTest : public testing_support::EngineTest {
 protected:
  // Gives rewarded and interstitial ads the same outcome and load delay. Call it before the first
  // ad call of a test, so that the call meets these settings.
  void StartSdk(AdOutcome outcome, int32_t loadFrames = 0) {
    engine::PublisherSdk::Settings settings;
    settings.initFrames = 0;
    settings.ads.rewarded.outcome = settings.ads.interstitial.outcome = outcome;
    settings.ads.rewarded.loadFrames = settings.ads.interstitial.loadFrames = loadFrames;
    settings.ads.pacing.scripted = true;
    engine::PublisherSdk::Configure(settings);
  }
};

TEST_F(OrvanePimentraAdsTest, AnSdkThatAnswersTwiceIsHeardOnce) {
  StartSdk({AdOutcome::Kind::Twice, 2});
  std::vector<bool> rewarded, interstitial;
  OrvanePimentra::ShowRewardedVideo([&](bool earned) { rewarded.push_back(earned); }, "shop_slot");
  OrvanePimentra::ShowInterstitial([&](bool shown) { interstitial.push_back(shown); });
  // Three frames go past the 2 given in the outcome. One element in each vector then shows that
  // the repeated answer was dropped.
  Frames(3);
  EXPECT_EQ(rewarded, (std::vector<bool>{true}));
  EXPECT_EQ(interstitial, (std::vector<bool>{true}));
}

TEST_F(OrvanePimentraAdsTest, TheAvailabilitySubscriberHearsTheCurrentStateAtOnceThenEachChange) {
  StartSdk({}, 2);
  std::vector<bool> heard;
  auto s = OrvanePimentra::SubscribeOnRewardedVideoLoaded([&](bool loaded) { heard.push_back(loaded); });
  EXPECT_EQ(heard, (std::vector<bool>{false}));
  Frames(2);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_TRUE(OrvanePimentra::IsRewardedVideoAvailable());
  // A null callback is accepted. No frame runs before the next check, so showing the video has to
  // report it as unavailable within the call itself.
  OrvanePimentra::ShowRewardedVideo(nullptr, "x");
  EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
}

TEST_F(OrvanePimentraAdsTest, TheHapticsFollowTheAdObjectsThroughEveryShow) {
  StartSdk({AdOutcome::Kind::Skipped, 1});
  int shows = 0, ends = 0;
  auto a = AdsManager::Interstitial().OnShow.Subscribe([&] { ++shows; });
  auto b = AdsManager::Interstitial().OnClosed.Subscribe([&] { ++ends; });
  auto c = AdsManager::RewardedVideo().OnShow.Subscribe([&] { ++shows; });
  auto d = AdsManager::RewardedVideo().OnRewardShowed.Subscribe([&] { ++ends; });
  std::vector<bool> answers;
  OrvanePimentra::ShowInterstitial([&](bool shown) { answers.push_back(shown); });
  OrvanePimentra::ShowRewardedVideo([&](bool earned) { answers.push_back(earned); }, "x");
  // Both shows are announced inside the calls, while the endings wait for the next frame.
  EXPECT_EQ(shows, 2);
  EXPECT_EQ(ends, 0);
  Frame();
  // A skipped video still raises OnRewardShowed, so that event marks the end of a show and does
  // not prove a reward. The callback's value tells whether it was earned.
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));  // skipped: shown, but not to its end
}

#ifdef BRASSMOOR_DEBUG_TOOLS
TEST_F(OrvanePimentraAdsTest, ADeactivatedVideoCompletesInsideTheCallAndShowsNothing) {
  StartSdk({});
  int shows = 0;
  auto s = AdsManager::RewardedVideo().OnShow.Subscribe([&] { ++shows; });
  OrvanePimentra::DeactivateRV() = true;
  std::vector<bool> answers;
  OrvanePimentra::ShowRewardedVideo([&](bool earned) { answers.push_back(earned); }, "x");
  // No frame has run: the reward is granted synchronously, and the SDK's own show count stays at
  // 0.
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_EQ(shows, 0);
  EXPECT_EQ(engine::PublisherSdk::GetShowRewardedVideoCount(), 0);
}
#endif

}  // namespace
