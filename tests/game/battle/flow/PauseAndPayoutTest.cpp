// The pause popup over a running fight, and the menu's payout of pending
// rewards, in a booted game.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "game/app/sequences/AnimateRewardsSequenceItem.h"
#include "game/ui/views/UIService.h"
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
#include "game/items/views/UIParticles.h"
#include "game/meta/menu/UISettingsMenuController.h"
#include "game/meta/menu/flying/FlyingCurrencyService.h"
#include "game/core/ads/IAdPlacements.h"

namespace {

// Adds the way into the pause popup to the played battle. It needs a battle to be running already,
// since the pause button is taken from the gameplay screen.
class PauseAndPayoutTest : public testing_support::PlayedBattleTest {
 protected:
  InGamePausePopUp* OpenPause() {
    // The cast gives null when another screen is current, and the caller's ASSERT_NE then ends the
    // test instead of pressing a button that is not there.
    auto* screen = dynamic_cast<GameplayScreen*>(UIManager::Instance()->_screenSystem->CurrentScreen());
    if (!screen) return nullptr;
    screen->pauseButton->Press();
    // The popup is looked up only after two frames, which give it time to appear.
    Frames(2);
    return engine::Object::FindObjectOfType<InGamePausePopUp>();
  }
};

// In a new player's first battle (which starts without the menu) and in a later one.
class PauseInBattleTest : public PauseAndPayoutTest, public testing::WithParamInterface<bool> {};

// The parameter picks the battle: true boots a new player's first fight, false plays on to the
// second battle. Pausing has to behave the same in both.
TEST_P(PauseInBattleTest, PausingStopsTheFightAndBlocksTheBoardAndOkRestoresDoubleSpeed) {
  if (GetParam())
    BootIntoFirstFight();
  else
    IntoSecondBattle();
  // An ASSERT inside the boot helpers returns only from the helper, so the test has to stop itself
  // here before it touches a battle that never started.
  ASSERT_FALSE(HasFatalFailure());
  // Double speed is set before pausing so that the last check can tell a restored speed of 2 from
  // a plain reset to 1.
  WorldSettingsManager::Instance()->SetTimescaleStatus(true);
  ASSERT_EQ(engine::Time::timeScale(), 2.0f);
  InGamePausePopUp* pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(GearInputController::Instance()->IsBlocked());
  EXPECT_TRUE(pause->GetGameObject().GetComponent<engine::AudioSource>()->mute) << "the paused sound is muted";
  // Opening the confirmation and cancelling it must close only that panel. The time scale stays 0
  // until OK is pressed.
  pause->_endRunButton->Press();
  pause->_confirmationEndRunCancelButton->Press();
  EXPECT_FALSE(pause->_confirmationPanel->ActiveSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "cancelling keeps the battle paused";
  pause->_okButton->Press();
  Frame();
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  EXPECT_FALSE(GearInputController::Instance()->IsBlocked());
}
INSTANTIATE_TEST_SUITE_P(FirstBattle, PauseInBattleTest, testing::Bool());

// Ends the run from the pause popup with no ad service added by the test, then makes the base fall
// during the way back. The quit notification and the loss must each be counted once, although two
// causes for ending the battle arrive.
TEST_F(PauseAndPayoutTest, EndingTheRunWithoutAnInterstitialPostsTheQuitOnceAndReloadsTheMenu) {
  IntoSecondBattle();
  int quits = 0;
  engine::Subscription quit = NotificationEventExtensions::GetNotificationService()->Subscribe(
      NotificationGameplay::GameQuit, [&](const NotificationEventData&) { ++quits; });
  // The loss count is compared with its value before the run ends, so losses recorded earlier do
  // not matter.
  const int32_t loses = Record<GameParams>()->Loses;
  InGamePausePopUp* pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  pause->_endRunButton->Press();
  pause->_confirmEndRunButton->Press();
  // No frame has run since the button press, so the notification and the loss must both be
  // recorded within the press itself.
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(Record<GameParams>()->Loses, loses + 1);
  // The base falls in the transition's delay: the battle is over already.
  const int32_t fails = Record<GameParams>()->NumFails;
  // Takes off exactly the health that is left, which would end a running battle as a failure. Here
  // neither Loses nor NumFails may move.
  Lose();
  Frames(5);
  FailGameCanvasController* fail = nullptr;
  EXPECT_FALSE(Popup::TryGetActive(fail)) << "no fail popup over the way back";
  EXPECT_EQ(Record<GameParams>()->Loses, loses + 1) << "the run's end counts once";
  EXPECT_EQ(Record<GameParams>()->NumFails, fails);
  ASSERT_TRUE(RunUntil([] { return InMenu(); }, 900));
  EXPECT_EQ(quits, 1);
  // The pause flag is static and so outlives the popup and the battle. It has to be cleared on
  // this way out as well, where OK was never pressed.
  EXPECT_FALSE(WorldSettingsManager::IsPaused);
}

// Opens the settings twice in one battle: first to leave them and see the fight resume, then to
// end the run from them.
TEST_F(PauseAndPayoutTest, TheBattleScreensSettingsPauseTheFightAndOfferEndingTheRun) {
  IntoSecondBattle();
  auto openSettings = [this] {
    auto* screen = dynamic_cast<GameplayScreen*>(CurrentScreen());
    screen->settingsButton->Press();
    return WaitForPopup<UISettingsMenuController>();
  };
  // WaitForPopup runs frames until the popup is active, so the popup must open even though it
  // stops the time scale.
  UISettingsMenuController* settings = openSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->inGameEndRun->ActiveSelf()) << "the battle form";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  settings->_exitButton->Press();
  Frame();
  // Any positive scale will do, as this test does not choose a battle speed.
  EXPECT_GT(engine::Time::timeScale(), 0.0f) << "leaving resumes the fight";

  int quits = 0;
  engine::Subscription quit = NotificationEventExtensions::GetNotificationService()->Subscribe(
      NotificationGameplay::GameQuit, [&](const NotificationEventData&) { ++quits; });
  const int32_t loses = Record<GameParams>()->Loses;
  settings = openSettings();
  ASSERT_NE(settings, nullptr);
  // Unlike in the pause popup, this button ends the run without a second press to confirm.
  settings->_endRunButton->Press();
  ASSERT_TRUE(RunUntil([] { return InMenu(); }, 900));
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(Record<GameParams>()->Loses, loses + 1);
  // TryGetActive takes the popup type from the pointer it is given, so the variable is only reused
  // here to ask for any active settings popup.
  EXPECT_FALSE(Popup::TryGetActive(settings)) << "closed behind the transition";
  EXPECT_FALSE(WorldSettingsManager::IsPaused);
}

// An interstitial that plays until the test ends it, or fails instead.
class SlowAds final : public Interfaces::IService, public IAdPlacements {
 public:
  std::string Name() const override { return "SlowAds"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  // Suspends until the test completes playing. A result resumes it and reports true through
  // onDone; an exception is rethrown by the co_await, so onDone is never called and the failure
  // reaches the caller through the task.
  engine::Task<> ShowInterstitialAsync(std::string, std::function<void(bool)> onDone, bool) override {
    co_await playing.GetTask();
    onDone(true);
  }
  engine::Task<bool> ShowRewardedAsync(std::string) override { co_return false; }
  // The test's handle on the ad: as long as it is not completed, the interstitial counts as still
  // playing.
  engine::TaskCompletionSource<void> playing;
};

class EndRunInterstitialTest : public PauseAndPayoutTest, public testing::WithParamInterface<bool> {};

// Holds the end of the run at the interstitial, then lets the ad finish or fail. Both outcomes
// must lead to the menu with one quit and one loss, so a broken ad cannot leave the player in a
// stopped battle.
TEST_P(EndRunInterstitialTest, TheBattleStaysStoppedWhileItPlaysAndTheRunEndsOnceAfterIt) {
  const bool fails = GetParam();
  IntoSecondBattle();
  SlowAds ads;
  // The registry refers to this local object, so the service must be in place before the run is
  // ended and must live until the context is gone.
  BaseGameContext::Instance()->Registry().Add(ads);
  int quits = 0;
  engine::Subscription quit = NotificationEventExtensions::GetNotificationService()->Subscribe(
      NotificationGameplay::GameQuit, [&](const NotificationEventData&) { ++quits; });
  const int32_t loses = Record<GameParams>()->Loses;
  InGamePausePopUp* pause = OpenPause();
  ASSERT_NE(pause, nullptr);
  pause->_endRunButton->Press();
  pause->_confirmEndRunButton->Press();
  // The ad is still pending over these frames, so the quit must wait for it rather than for a
  // number of frames.
  Frames(30);
  EXPECT_TRUE(WorldSettingsManager::IsPaused) << "the fight does not run behind the ad";
  EXPECT_EQ(quits, 0);
  // The exception takes the path on which onDone is not called; the result takes the one on which
  // it is.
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

// The icons the game's flying-currency service has emitted for an item.
int32_t Emitted(ItemNames id) {
  // The emitter is found by name: a fixed prefix followed by the item's enum name.
  const std::string name = "FlyingParticles_" + std::string(engine::json::EnumToString(id));
  for (UIParticle* particle : engine::Object::FindObjectsOfType<UIParticle>(true))
    if (particle->GetName() == name)
      if (auto* icons = particle->GetComponentInChildren<engine::ParticleSystem>(true)) return icons->emittedCount;
  // Zero also stands for an emitter that does not exist yet, so callers can ask before an item's
  // burst has started.
  return 0;
}

// Runs the payout step by hand on four pending rewards and follows the emitters frame by frame,
// checking the order, the size of the bursts and the moment the step ends.
TEST_F(PauseAndPayoutTest, ThePayoutStepBurstsEachItemInTurnCappedAt25AndEndsOnceTheyHaveLanded) {
  BootIntoFirstFight();
  const auto id = [](ItemNames n) { return static_cast<int32_t>(n); };
  // The two green-coin entries add up to 40, above the limit of 25 icons, while 10 and 3 stay
  // below it and are emitted in full.
  Record<RewardsSave>()->PendingReward = {{.Id = id(ItemNames::BlueCoins), .Amount = 10},
                                          {.Id = id(ItemNames::Diamonds), .Amount = 3},
                                          {.Id = id(ItemNames::GreenCoins), .Amount = 20},
                                          {.Id = id(ItemNames::GreenCoins), .Amount = 20}};
  AnimateRewardsSequenceItem step("AnimateRewards");
  const double start = engine::Time::realtimeSinceStartup();
  // StartAsync runs up to its first suspension before it returns, so the pending list must be
  // empty before any frame has passed. Rewards left in it could be paid out again.
  engine::Task<> run = step.StartAsync();
  EXPECT_TRUE(Record<RewardsSave>()->PendingReward.empty()) << "claimed at the start";
  // One item after the other: the coins fly before the gems have started.
  ASSERT_TRUE(RunUntil([] { return Emitted(ItemNames::BlueCoins) > 0; }, 60));
  EXPECT_EQ(Emitted(ItemNames::Diamonds), 0);
  ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 600));
  EXPECT_TRUE(step.IsSequenceFinished);
  // The step may take 3.5 seconds at most; the extra 0.1 leaves room for the frames around that
  // limit.
  EXPECT_LE(engine::Time::realtimeSinceStartup() - start, 3.5 + 0.1) << "the wait for landing is bounded";
  EXPECT_FALSE(BaseGameContext::Get<FlyingCurrencyService>()->HasActiveAnimations()) << "it waited for the landing";
  EXPECT_EQ(Emitted(ItemNames::BlueCoins), 10);
  EXPECT_EQ(Emitted(ItemNames::Diamonds), 3);
  EXPECT_EQ(Emitted(ItemNames::GreenCoins), 25) << "the two green-coin rewards fly as one burst of at most 25";
}

}  // namespace
