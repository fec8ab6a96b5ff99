// The played battle's end as the player sees it, with no call into the battle
// driver: the end popup opens by itself, its buttons lead back to the menu,
// where the pending rewards are paid; a revive pays its diamonds and restores
// the lost fight.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/platform/PublisherSdk.h"
#include "game/app/boot/BuildList.h"
#include "game/app/modes/MainMenu.h"
#include "game/app/modes/ModeManager.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/end/FailGameCanvasController.h"
#include "game/battle/flow/scene/GameplayScreen.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/RewardsSave.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "game/core/ads/IAdPlacements.h"
#include "game/battle/flow/MiniBossPopups.h"
#include "game/battle/flow/scene/MiniBossCollectableHead.h"
#include "game/core/pools/ResourceManager.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/battle/flow/PlayedBattleFixture.h"

namespace {

using State = GameStateManager::GameState;

// Common base of the plain tests and of the two parameterised fixtures further down.
class BattleEndLoopTest : public testing_support::PlayedBattleTest {};

TEST_F(BattleEndLoopTest, AWonBattleOpensTheWinPopupWhoseCollectReturnsToTheMenuWhichPaysTheReward) {
  BootIntoFirstFight();
  EXPECT_TRUE(dynamic_cast<GameplayScreen*>(CurrentScreen())) << "the battle shows its screen";
  // Completes the wave directly, so the win does not depend on how the fight would have gone.
  Battle()->Waves()->CompleteWave(CompletionStatus::SUCCESS, std::numeric_limits<int32_t>::max());
  auto* popup = WaitForPopup<WinGameCanvasController>();
  ASSERT_NE(popup, nullptr);
  // A copy, because the record is emptied on the way to the menu and the amounts are needed later.
  const std::vector<PendingReward> pending = Record<RewardsSave>()->PendingReward;
  ASSERT_FALSE(pending.empty());
  EXPECT_FALSE(popup->Views().empty()) << "the pending rewards are shown";
  // The level's coin reward: what the win made pending in blue coins.
  double coinReward = 0;
  // The same currency may be pending more than once, so its entries are added up.
  for (const PendingReward& entry : pending)
    if (entry.Id == static_cast<int32_t>(ItemNames::BlueCoins)) coinReward += entry.Amount;
  ASSERT_GT(coinReward, 0);
  // Taken after the win but before collecting: the reward is only pending here and must not have
  // reached the balance yet.
  const double coinsBefore = Balance(ItemNames::BlueCoins);

  popup->_collectClicks.front()->Press();
  std::vector<engine::json::Json> collected;
  // The event name is tested first, so the funnel step is looked up only in funnel events.
  for (const auto& e : engine::PublisherSdk::RecordedEvents())
    if (e["event"] == "TrackFunnel" && e["params"]["funnelStep"] == "rewards_collected_c1m1") collected.push_back(e);
  ASSERT_EQ(collected.size(), 1u) << "the collect reports the rewards claimed";
  EXPECT_FALSE(collected[0]["params"]["contextProperties"]["rewards"].get<std::string>().empty());
  ASSERT_TRUE(RunUntil([] { return InMenu(); }, 900));
  EXPECT_TRUE(Record<RewardsSave>()->PendingReward.empty());
  // The amount is a fraction while pending and loses its decimals when paid: 12.7 pending coins
  // would add 12.
  EXPECT_EQ(Balance(ItemNames::BlueCoins), coinsBefore + std::trunc(coinReward));
  EXPECT_TRUE(dynamic_cast<MainMenuScreen*>(CurrentScreen())) << "the menu's screen replaces the end screen";
  // The home screen, built before the first battle, counts the won level.
  auto* home = MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>();
  ASSERT_NE(home, nullptr);
  ASSERT_EQ(Record<GameVariables>()->Level, 1);
  // Level counts from 0 and the text from 1, so level 1 reads as mission 2. Searching backwards
  // from position 0 can match only at the start, so the total after the slash is left open.
  EXPECT_EQ(home->_mainMissionPanel->_missionProgressText->GetText().rfind("Mission 2/", 0), 0u)
      << home->_mainMissionPanel->_missionProgressText->GetText();
  // The first error is printed on failure. The empty case is handled apart because front() on an
  // empty list is undefined.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
      << (log.Texts(engine::LogLevel::Error).empty() ? "" : log.Texts(engine::LogLevel::Error).front());
}

TEST_F(BattleEndLoopTest, ALostBattleOpensTheFailPopupCountsTheLossOnceAndReturnsToTheMenu) {
  IntoSecondBattle();
  // Read before the loss, so the check at the end covers the whole way from the lost fight to the
  // menu.
  const int32_t fails = Record<GameParams>()->NumFails;
  Lose();
  auto* popup = WaitForPopup<FailGameCanvasController>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->waveText->GetText(), "Wave 1/" + std::to_string(GameProgressManager::Instance()->AllFights.size()))
      << "the fight reached counts from 1";
  popup->_collectClicks.front()->Press();
  ASSERT_TRUE(RunUntil([] { return InMenu(); }, 900));
  // Checked only in the menu: counting once at the popup and again on leaving would give two.
  EXPECT_EQ(Record<GameParams>()->NumFails, fails + 1);
}

// The parameter is the state of the ad ticket switch.
class AdTicketCounterTest : public BattleEndLoopTest, public testing::WithParamInterface<bool> {};

TEST_P(AdTicketCounterTest, HiddenFromAPlayerWithoutTicketsWhileTheSwitchIsOffAndBackWithTheFirstTicket) {
  const bool switchOn = GetParam();
  BootIntoFirstFight();
  // Changed before the battle ends, so the setting is in place when the popup is built.
  ContextLookup::Find<RemoteConfigService>()->GetRemoteConfiguration<ABTestingIAPGemsConfig>().adTicketsEnabled =
      switchOn;
  // The test needs a player who has never held a ticket, since having collected one shows the
  // counter whatever the switch says.
  ASSERT_FALSE(CurrencyServiceExtensions::Find()->Get(ItemNames::SkipTicket)->HasBeenCollected());
  Battle()->Waves()->CompleteWave(CompletionStatus::SUCCESS, std::numeric_limits<int32_t>::max());
  auto* popup = WaitForPopup<WinGameCanvasController>();
  ASSERT_NE(popup, nullptr);
  Frame();
  engine::Transform* counter = popup->GetTransform().Find("AdTickets");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->GetGameObject().ActiveSelf(), switchOn);
  CurrencyServiceExtensions::Find()->Add(ItemNames::SkipTicket, 1);
  // No frame runs after the ticket is added, so the open popup reacts to the change itself. With
  // the switch on, the counter was visible already and must stay so.
  EXPECT_TRUE(counter->GetGameObject().ActiveSelf()) << "the first ticket shows the counter";
}
// Runs the test twice, with the switch off and on.
INSTANTIATE_TEST_SUITE_P(SwitchOn, AdTicketCounterTest, testing::Bool());

// Ads that fail while showing the end-of-match interstitial, after calling
// back or before.
class ThrowingAds final : public Interfaces::IService, public IAdPlacements {
 public:
  explicit ThrowingAds(bool callBackFirst) : callBackFirst_(callBackFirst) {}
  std::string Name() const override { return "ThrowingAds"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  engine::Task<> ShowInterstitialAsync(std::string, std::function<void(bool)> onDone, bool) override {
    ++shown;
    // With the flag set, the game has already been told that the ad is over when the exception
    // arrives, which gives it two occasions to leave the battle.
    if (callBackFirst_) onDone(true);
    throw std::runtime_error("ad network down");
    // Not reached, but its presence makes the function a coroutine, so the exception is raised
    // inside the task and not as in an ordinary call.
    co_return;
  }
  engine::Task<bool> ShowRewardedAsync(std::string) override { co_return false; }
  int shown = 0;

 private:
  bool callBackFirst_;
};

// The parameter says whether the ad calls back before it throws.
class ThrowingInterstitialTest : public BattleEndLoopTest, public testing::WithParamInterface<bool> {};

TEST_P(ThrowingInterstitialTest, LeavesTheBattleOnceWhetherOrNotItCalledBack) {
  IntoSecondBattle();
  ThrowingAds ads(GetParam());
  // Registered before the battle is lost, so the way out finds these ads.
  BaseGameContext::Instance()->Registry().Add(ads);
  const int32_t fails = Record<GameParams>()->NumFails;
  Lose();
  auto* popup = WaitForPopup<FailGameCanvasController>();
  ASSERT_NE(popup, nullptr);
  popup->_collectClicks.front()->Press();
  ASSERT_TRUE(RunUntil([] { return InMenu(); }, 900));
  // Exactly one showing: the failure neither skips the ad nor tries it again.
  EXPECT_EQ(ads.shown, 1);
  EXPECT_EQ(Record<GameParams>()->NumFails, fails + 1) << "the loss is counted once";
  engine::ResetEngine();  // the context goes before the ads it refers to
}
INSTANTIATE_TEST_SUITE_P(CalledBackFirst, ThrowingInterstitialTest, testing::Bool());

TEST_F(BattleEndLoopTest, ADiamondReviveShowsItsPricePaysItHealsHalfTheBaseAndResumesTheLostFight) {
  IntoSecondBattle();
  // A progressed player, the diamond-sinks switch on and 100 diamonds.
  Record<GameVariables>()->Level = 2;
  ContextLookup::Find<RemoteConfigService>()->GetRemoteConfiguration<ABTesting_DiamondSinksAlternative>().Enable = true;
  // Brings the balance to exactly 100 whatever the player holds: with 30 already there, 70 are
  // added.
  CurrencyServiceExtensions::Find()->Add(ItemNames::Diamonds, 100 - Balance(ItemNames::Diamonds));
  int revives = 0;
  // The handle stays in scope to the end of the test, which keeps the counter connected.
  engine::Subscription posted = NotificationEventExtensions::GetNotificationService()->Subscribe(
      NotificationGameplay::Revive, [&](const NotificationEventData&) { ++revives; });
  // Remembered before the loss to show that the revive returns to this fight and not to the first
  // or the next.
  const int32_t lostFight = GameProgressManager::Instance()->FightIndex;

  Lose();
  auto* popup = WaitForPopup<FailGameCanvasController>();
  ASSERT_NE(popup, nullptr);
  // With the switch on, the diamond offer takes the place of the premium one, so exactly one of
  // the two may be visible.
  ASSERT_TRUE(popup->reviveDiamondObject->ActiveInHierarchy());
  EXPECT_FALSE(popup->revivePremiumObject->ActiveInHierarchy());
  CurrencyTransactionButton* pay = popup->_abTestingDiamondSinksAlternativeReviveController->_currencyTransactionButton.Get();
  ASSERT_TRUE(pay->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(pay->_priceText->GetText(), "25");

  pay->_button->Press();
  // 100 less the price of 25. The payment, the healing and the notification are checked with no
  // frame in between, so they are complete when Press returns.
  EXPECT_EQ(Balance(ItemNames::Diamonds), 75);
  GameWorldStatsManager* stats = GameWorldStatsManager::Instance();
  // Half the base's health, rounded up: a maximum of 25 gives 12.5 and so 13. Dividing by 2.0
  // keeps the fraction that an integer division would drop before the rounding.
  EXPECT_EQ(stats->CurrentHealth(), static_cast<int32_t>(std::ceil(stats->MaxHealth() / 2.0)));
  EXPECT_EQ(revives, 1);
  EXPECT_TRUE(dynamic_cast<GameplayScreen*>(CurrentScreen()));
  // The battle loop had ended with the loss, so it has to be running again for the fight to go on.
  EXPECT_TRUE(Battle()->LoopRunning());
  EXPECT_EQ(GameProgressManager::Instance()->FightIndex, lostFight);
  // The shop opens some frames later, once the resumed loop reaches it, so this is waited for and
  // not checked at once.
  ASSERT_TRUE(RunUntil([] { return PurchaseShopController::OpenShop != nullptr; }, 600))
      << "the lost fight is played again from its shop";
}

}  // namespace

namespace {

// A chest still on the field when the battle is won is collected, and the win
// popup waits for its reward popup: leaving never loses the chest.
TEST_F(BattleEndLoopTest, AChestLeftOnTheFieldIsPaidBeforeTheWinPopupOpens) {
  BootIntoFirstFight();
  engine::GameObject* chest =
      Tallowmere::Managers::ResourceManager::Instance()->SpawnFromPool("StructureChest", {0, -1.25f, 0}, nullptr);
  ASSERT_NE(chest, nullptr);
  // The chest comes from the pool and is set up before the win, so it lies uncollected when the
  // wave completes.
  chest->GetComponent<MiniBossCollectableHead>()->Initialize("", true, nullptr);
  Battle()->Waves()->CompleteWave(CompletionStatus::SUCCESS, std::numeric_limits<int32_t>::max());
  auto* reward = WaitForPopup<MiniBossCanvasController>();
  ASSERT_NE(reward, nullptr);
  WinGameCanvasController* win = nullptr;
  // Gives a win popup that does not wait enough time to appear, so the check that follows means
  // something.
  Frames(30);
  EXPECT_FALSE(Popup::TryGetActive(win)) << "the win popup waits";
  // At 60 frames a second this is about 6.7 s, past the 5 s limit, so the claim button is ready
  // for the press.
  Frames(400);  // the claim is offered after the cards, or after 5 s at the latest
  reward->claimButton->Press();
  // The win popup may open only after the claim, which proves that it was held back and not lost.
  EXPECT_NE(WaitForPopup<WinGameCanvasController>(), nullptr);
}

}  // namespace
