// The pause popup over a running fight, and the menu's payout of pending
// rewards, in a booted game.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/app/sequences/AnimateRewardsSequenceItem.h"
#include "game/app/views/UIService.h"
#include "game/battle/board/GearInputController.h"
#include "game/battle/flow/PlayedBattleFixture.h"
#include "game/battle/flow/WorldSettingsManager.h"
#include "game/battle/flow/end/FailGameCanvasController.h"
#include "game/battle/flow/scene/GameplayScreen.h"
#include "game/battle/flow/scene/InGamePausePopUp.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/RewardsSave.h"
#include "game/items/IFlyingCurrency.h"
#include "game/meta/menu/UISettingsMenuController.h"
#include "game/sdk/IAdPlacements.h"

namespace {

class PauseAndPayoutTest : public testing_support::PlayedBattleTest {
 protected:
  InGamePausePopUp* OpenPause() {
    auto* screen = dynamic_cast<GameplayScreen*>(UIManager::Instance()->_screenSystem->CurrentScreen());
    if (!screen) return nullptr;
    screen->pauseButton->Press();
    Frames(2);
    return engine::Object::FindObjectOfType<InGamePausePopUp>();
  }
};

TEST_F(PauseAndPayoutTest, PausingStopsTheFightAndBlocksTheBoardAndOkRestoresDoubleSpeed) {
  IntoSecondBattle();
  WorldSettingsManager::Instance()->SetTimescaleStatus(true);
  ASSERT_EQ(engine::Time::timeScale(), 2.0f);
  InGamePausePopUp* pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(GearInputController::Instance()->IsBlocked());
  EXPECT_TRUE(pause->GetGameObject().GetComponent<engine::AudioSource>()->mute) << "the paused sound is muted";
  pause->_endRunButton->Press();
  pause->_confirmationEndRunCancelButton->Press();
  EXPECT_FALSE(pause->_confirmationPanel->ActiveSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "cancelling keeps the battle paused";
  pause->_okButton->Press();
  Frame();
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  EXPECT_FALSE(GearInputController::Instance()->IsBlocked());
}

TEST_F(PauseAndPayoutTest, EndingTheRunWithoutAnInterstitialPostsTheQuitOnceAndReloadsTheMenu) {
  IntoSecondBattle();
  int quits = 0;
  engine::Subscription quit = NotificationEventExtensions::GetNotificationService()->Subscribe(
      NotificationGameplay::GameQuit, [&](const NotificationEventData&) { ++quits; });
  const int32_t loses = Record<GameParams>()->Loses;
  InGamePausePopUp* pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  pause->_endRunButton->Press();
  pause->_confirmEndRunButton->Press();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(Record<GameParams>()->Loses, loses + 1);
  // The base falls in the transition's delay: the battle is over already.
  const int32_t fails = Record<GameParams>()->NumFails;
  Lose();
  Frames(5);
  FailGameCanvasController* fail = nullptr;
  EXPECT_FALSE(Popup::TryGetActive(fail)) << "no fail popup over the way back";
  EXPECT_EQ(Record<GameParams>()->Loses, loses + 1) << "the run's end counts once";
  EXPECT_EQ(Record<GameParams>()->NumFails, fails);
  ASSERT_TRUE(RunUntil([] { return InMenu(); }, 900));
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(WorldSettingsManager::IsPaused);
}

TEST_F(PauseAndPayoutTest, TheBattleScreensSettingsPauseTheFightAndOfferEndingTheRun) {
  IntoSecondBattle();
  auto openSettings = [this] {
    auto* screen = dynamic_cast<GameplayScreen*>(CurrentScreen());
    screen->settingsButton->Press();
    return WaitForPopup<UISettingsMenuController>();
  };
  UISettingsMenuController* settings = openSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->inGameEndRun->ActiveSelf()) << "the battle form";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  settings->_exitButton->Press();
  Frame();
  EXPECT_GT(engine::Time::timeScale(), 0.0f) << "leaving resumes the fight";

  int quits = 0;
  engine::Subscription quit = NotificationEventExtensions::GetNotificationService()->Subscribe(
      NotificationGameplay::GameQuit, [&](const NotificationEventData&) { ++quits; });
  const int32_t loses = Record<GameParams>()->Loses;
  settings = openSettings();
  ASSERT_NE(settings, nullptr);
  settings->_endRunButton->Press();
  ASSERT_TRUE(RunUntil([] { return InMenu(); }, 900));
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(Record<GameParams>()->Loses, loses + 1);
  EXPECT_FALSE(Popup::TryGetActive(settings)) << "closed behind the transition";
  EXPECT_FALSE(WorldSettingsManager::IsPaused);
}

// An interstitial that plays until the test ends it, or fails instead.
class SlowAds final : public Interfaces::IService, public IAdPlacements {
 public:
  std::string Name() const override { return "SlowAds"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  engine::Task<> ShowInterstitialAsync(std::string, std::function<void(bool)> onDone, bool) override {
    co_await playing.GetTask();
    onDone(true);
  }
  engine::Task<bool> ShowRewardedAsync(std::string) override { co_return false; }
  engine::TaskCompletionSource<void> playing;
};

class EndRunInterstitialTest : public PauseAndPayoutTest, public testing::WithParamInterface<bool> {};

TEST_P(EndRunInterstitialTest, TheBattleStaysStoppedWhileItPlaysAndTheRunEndsOnceAfterIt) {
  const bool fails = GetParam();
  IntoSecondBattle();
  SlowAds ads;
  BaseGameContext::Instance()->Registry().Add(ads);
  int quits = 0;
  engine::Subscription quit = NotificationEventExtensions::GetNotificationService()->Subscribe(
      NotificationGameplay::GameQuit, [&](const NotificationEventData&) { ++quits; });
  const int32_t loses = Record<GameParams>()->Loses;
  InGamePausePopUp* pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  pause->_endRunButton->Press();
  pause->_confirmEndRunButton->Press();
  Frames(30);
  EXPECT_TRUE(WorldSettingsManager::IsPaused) << "the fight does not run behind the ad";
  EXPECT_EQ(quits, 0);
  if (fails)
    ads.playing.TrySetException(std::make_exception_ptr(std::runtime_error("ad network down")));
  else
    ads.playing.TrySetResult();
  ASSERT_TRUE(RunUntil([] { return InMenu(); }, 900));
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(Record<GameParams>()->Loses, loses + 1);
  EXPECT_FALSE(WorldSettingsManager::IsPaused);
  engine::ResetEngine();  // the context goes before the ads it refers to
}
INSTANTIATE_TEST_SUITE_P(AdFails, EndRunInterstitialTest, testing::Bool());

// Records each burst with the real time it started.
class RecordingFlights final : public Interfaces::IService, public IFlyingCurrency {
 public:
  std::string Name() const override { return "RecordingFlights"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  void PrepareBurst(ItemNames) override {}
  void BurstCurrency(int32_t amount, engine::Vector2, ItemNames id, const RewardOptionList&) override {
    bursts.push_back({id, amount, engine::Time::realtimeSinceStartup()});
  }
  void SetForceSideInventory(bool) override {}
  void RegisterHolder(ItemNames, IAttractorHolder&) override {}
  void UnregisterHolder(IAttractorHolder&) override {}
  void ReturnParticle(UIParticle&) override {}
  // Never lands: the step must still end.
  bool HasActiveAnimations() const override { return true; }

  struct Burst {
    ItemNames id;
    int32_t amount;
    double at;
  };
  std::vector<Burst> bursts;
};

TEST_F(PauseAndPayoutTest, ThePayoutStepBurstsEachItemInTurnCappedAt25AndEndsEvenIfABurstNeverLands) {
  BootIntoFirstFight();
  RecordingFlights flights;
  BaseGameContext::Instance()->Registry().Add(flights);
  const auto id = [](ItemNames n) { return static_cast<int32_t>(n); };
  Record<RewardsSave>()->PendingReward = {{.Id = id(ItemNames::BlueCoins), .Amount = 10},
                                          {.Id = id(ItemNames::Diamonds), .Amount = 3},
                                          {.Id = id(ItemNames::GreenCoins), .Amount = 20},
                                          {.Id = id(ItemNames::GreenCoins), .Amount = 20}};
  AnimateRewardsSequenceItem step("AnimateRewards");
  const double start = engine::Time::realtimeSinceStartup();
  engine::Task<> run = step.StartAsync();
  EXPECT_TRUE(Record<RewardsSave>()->PendingReward.empty()) << "claimed at the start";
  ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 600));
  EXPECT_TRUE(step.IsSequenceFinished);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup() - start, 3.5, 0.1) << "the wait for landing is bounded";
  ASSERT_EQ(flights.bursts.size(), 3u);
  const int32_t amounts[] = {10, 3, 25};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(flights.bursts[k].amount, amounts[k]) << k;
    EXPECT_NEAR(flights.bursts[k].at - start, 0.15 * static_cast<double>(k), 0.02) << k;
  }
  engine::ResetEngine();  // the context goes before the flights it refers to
}

}  // namespace
