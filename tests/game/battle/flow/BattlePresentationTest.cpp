// The battle screen's displays and the end popups' parts, in a booted game.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/flow/PlayedBattleFixture.h"
#include "game/data/records/CollectionRecords.h"
#include "game/battle/flow/end/EndScreen.h"
#include "game/battle/flow/end/FailGameCanvasController.h"
#include "game/battle/flow/end/ReviveMechanicService.h"
#include "game/battle/flow/scene/BattleHud.h"
#include "game/battle/flow/scene/GameplayScreen.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/RewardsSave.h"
#include "game/kernel/ContextLookup.h"
#include "game/core/ads/IAdPlacements.h"

namespace {

// Shortcuts for a battle that is already running: they look up live services, screens and saved
// records, so a test calls BootIntoFirstFight or IntoSecondBattle before using them.
class BattlePresentationTest : public testing_support::PlayedBattleTest {
 protected:
  template <class T>
  static T* Hud() {
    // Searches again on each call, so a test that reloads the battle asks after the reload instead
    // of keeping an older pointer.
    return engine::Object::FindObjectOfType<T>();
  }
  template <class R>
  static R& Remote() {
    // Handed out by reference, so that a test's assignment changes the configuration itself and
    // not a copy.
    return ContextLookup::Find<RemoteConfigService>()->GetRemoteConfiguration<R>();
  }
  static EndScreen* End() { return UIManager::Instance()->Open<EndScreen>(); }
  FailGameCanvasController* OpenFail() {
    // The popup is not returned by the open call but waited for, and callers assert that it came.
    // Both callbacks are null, so this helper suits tests that look at the popup without leaving
    // through it.
    End()->OpenLose(0.5f, nullptr, nullptr);
    return WaitForPopup<FailGameCanvasController>();
  }
  static void SetPending(std::vector<PendingReward> entries) {
    RewardsSave* rewards = Record<RewardsSave>();
    // Replaces the whole list, so nothing earned earlier in the battle can disturb the expected
    // amounts. Tests call it before opening the popup.
    rewards->PendingReward = std::move(entries);
  }
};

constexpr int32_t kCoins = static_cast<int32_t>(ItemNames::BlueCoins);
constexpr int32_t kDiamonds = static_cast<int32_t>(ItemNames::Diamonds);

TEST_F(BattlePresentationTest, TheEndPopupMergesThePendingRewardsByItemAndRarity) {
  BootIntoFirstFight();
  SetPending({{.Id = kCoins, .Amount = 10}, {.Id = kCoins, .Amount = 10}, {.Id = kDiamonds, .Amount = 5},
              {.Id = kCoins, .Rarity = 1, .Amount = 3}});
  End()->OpenWin(nullptr);
  auto* popup = WaitForPopup<WinGameCanvasController>();
  ASSERT_NE(popup, nullptr);
  // The default rarity coins join as 10 + 10 = 20 in the place of their first entry. The rarity 1
  // coins stay apart, which shows that the item alone is not the key, and the order is that of
  // first appearance.
  const std::vector<PendingReward> expected{{.Id = kCoins, .Amount = 20},
                                            {.Id = kDiamonds, .Amount = 5},
                                            {.Id = kCoins, .Rarity = 1, .Amount = 3}};
  EXPECT_EQ(popup->PendingRewards(), expected);
  // One view per merged entry: four pending rewards become three.
  EXPECT_EQ(popup->Views().size(), 3u);
}

TEST_F(BattlePresentationTest, NothingPendingLeavesTheContinueButtonAsTheWayBack) {
  BootIntoFirstFight();
  SetPending({});
  int continued = 0;
  End()->OpenWin([&] { ++continued; });
  auto* popup = WaitForPopup<WinGameCanvasController>();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->_collectButtons.front()->ActiveSelf());
  ASSERT_TRUE(popup->_continueButton->ActiveSelf());
  EXPECT_TRUE(popup->_noRewardsGraphics->ActiveSelf());
  EXPECT_FALSE(popup->_rewardText->ActiveSelf());
  // The first collect button is hidden here, so the last of the clicks is pressed, and it must run
  // the callback exactly once.
  popup->_collectClicks.back()->Press();
  EXPECT_EQ(continued, 1);
}

// The bar waits 1.5 s, then fills at 0.4 of the bar per second, evenly.
TEST_F(BattlePresentationTest, TheEndBarFillsEvenlyAfterItsDelayWithinZeroAndOne) {
  BootIntoFirstFight();
  struct Case {
    float progress;
    float end;
    const char* label;
  };
  // The first two values lie outside the range and must end at its limits, in the bar as well as
  // in the label. The third ends inside it and also serves to check the speed on the way.
  for (const Case& c : {Case{1.3f, 1.0f, "100%"}, Case{-0.2f, 0.0f, "0%"}, Case{0.5f, 0.5f, "50%"}}) {
    SCOPED_TRACE(c.progress);
    End()->OpenLose(c.progress, nullptr, nullptr);
    auto* popup = WaitForPopup<FailGameCanvasController>();
    ASSERT_NE(popup, nullptr);
    Frames(126);  // 2.1 s after the opening
    // At 60 frames a second, 0.6 s have passed since the delay ended, and 0.6 * 0.4 = 0.24. One
    // frame adds less than 0.007, so the tolerance absorbs a frame of difference but not an eased
    // curve.
    if (c.progress == 0.5f) EXPECT_NEAR(popup->slider->Value(), 0.24f, 0.01f) << "linear, not eased";
    // Makes 306 frames, or 5.1 s, in total. Even a full bar needs only 1.5 + 1 / 0.4 = 4 s, so the
    // fill is over in each case.
    Frames(180);
    EXPECT_FLOAT_EQ(popup->slider->Value(), c.end);
    EXPECT_EQ(popup->progressText->GetText(), c.label);
    EXPECT_FALSE(popup->characterMovementAnimator->GetBool("Alive"));
    // Closed and given a frame, so that the next case waits for a popup of its own.
    popup->Close();
    Frame();
  }
}

TEST_F(BattlePresentationTest, WatchingTheDoubleOfferDoublesWhatIsPendingAndLeavesOnce) {
  BootIntoFirstFight();
  SetPending({{.Id = kCoins, .Amount = 10}});
  int continued = 0;
  End()->OpenWin([&] { ++continued; });
  auto* popup = WaitForPopup<WinGameCanvasController>();
  ASSERT_NE(popup, nullptr);
  // Calls the completion handler directly, so the test needs no ad service.
  popup->OnMultiplyCompleted();
  EXPECT_EQ(continued, 1) << "it continues without a second press";
  double coins = 0;
  // Summed over the entries, so the check holds whether the doubling raises the one entry to 20 or
  // adds a second entry of 10.
  for (const PendingReward& entry : Record<RewardsSave>()->PendingReward) coins += entry.Amount;
  EXPECT_EQ(coins, 20);
}

TEST_F(BattlePresentationTest, DiamondRevivePricesRunOutAfterTheThirdDeath) {
  BootIntoFirstFight();
  Record<GameParams>()->AnalyticsTracking = 1;
  Record<UIUnlockSave>()->Unlock("IAPShopDisplay");  // the shop display is open
  // Level 1 would offer no revive at all, as the next test shows.
  Record<GameVariables>()->Level = 2;
  Remote<ABTesting_DiamondSinksAlternative>().Enable = true;
  struct Case {
    int32_t failCount;
    const char* price;  // null: no button
  };
  for (const Case& c : {Case{1, "25"}, Case{2, "50"}, Case{3, "75"}, Case{4, nullptr}}) {
    SCOPED_TRACE(c.failCount);
    // Set before the popup opens, because the price is read right after the opening with no
    // refresh in between.
    GameProgressManager::Instance()->FailCount = c.failCount;
    auto* popup = OpenFail();
    ASSERT_NE(popup, nullptr);
    // Checked in the fourth case too: the offer's root stays active when the prices run out, and
    // only the button inside it goes away.
    EXPECT_TRUE(popup->reviveDiamondObject->ActiveSelf());
    CurrencyTransactionButton* button =
        popup->_abTestingDiamondSinksAlternativeReviveController->_currencyTransactionButton.Get();
    EXPECT_EQ(button->GetGameObject().ActiveSelf(), c.price != nullptr);
    if (c.price) EXPECT_EQ(button->_priceText->GetText(), c.price);
    popup->Close();
    Frame();
  }
}

TEST_F(BattlePresentationTest, TheFirstLevelOfTheFirstChapterNeverOffersARevive) {
  BootIntoFirstFight();
  Record<GameParams>()->AnalyticsTracking = 1;
  Record<UIUnlockSave>()->Unlock("IAPShopDisplay");  // the shop display is open
  // The other settings are those of the diamond price test, which does get an offer at level 2.
  // This keeps the absence of offers from being the result of a feature left switched off.
  Record<GameVariables>()->Level = 1;
  Remote<ABTesting_DiamondSinksAlternative>().Enable = true;
  auto* popup = OpenFail();
  ASSERT_NE(popup, nullptr);
  for (auto* offer : {&popup->revivePremiumObject, &popup->reviveDiamondObject, &popup->reviveRVObject,
                      &popup->reviveBossDiamondObject})
    EXPECT_FALSE((*offer)->ActiveSelf());
  EXPECT_FALSE(popup->_gotoMenuRoot->ActiveSelf()) << "SceneOn 0";
  // ActiveInHierarchy also takes the parents into account, so a button that is active itself but
  // sits under a hidden root does not count as a way back.
  EXPECT_TRUE(popup->_collectClicks.front()->GetGameObject().ActiveInHierarchy() ||
              popup->_collectClicks.back()->GetGameObject().ActiveInHierarchy())
      << "the way back stays";
}

// One draw per death: asking again, or reopening the popup, gives the same answer.
TEST_F(BattlePresentationTest, TheChapterReviveChanceIsDrawnOncePerDeath) {
  BootIntoFirstFight();
  Record<GameVariables>()->Level = 2;
  auto* revives = ContextLookup::Find<ReviveMechanicService>();
  // Set before the first question, since the fail count tells which death the draw belongs to.
  GameProgressManager::Instance()->FailCount = 1;
  const bool first = revives->ReviveIsAvailable();
  // With an even chance drawn afresh each time, twenty more answers equal to the first would come
  // up about once in a million runs (1 in 2^20), so a pass is no luck.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(revives->ReviveIsAvailable(), first);
}

TEST_F(BattlePresentationTest, BossDiamondRevivesCountDownTheirRemainingOffersAndAnUnknownOptionOffersNone) {
  BootIntoFirstFight();
  auto& boss = Remote<BossModeReviveConfig>();
  boss.ReviveOption = ReviveOption::REVIVE_GEMS;
  boss.HasLimitedRevive = true;
  auto* popup = OpenFail();
  ASSERT_NE(popup, nullptr);
  // One popup stays open for all the cases, so this pointer is fetched once and each refresh must
  // update the same controller.
  BossReviveDiamondController* offer = popup->_reviveBossDiamondButton.Get();
  struct Case {
    int32_t failCount;
    const char* price;
    const char* remaining;
  };
  // The price climbs while the offers left fall: death n shows 4 - n remaining, so death 1 shows 3
  // and death 3 shows 1. At death 4 both the button and the text are hidden, though the offer's
  // root stays active.
  for (const Case& c : {Case{1, "25", " 3"}, Case{2, "50", " 2"}, Case{3, "75", " 1"}, Case{4, nullptr, nullptr}}) {
    SCOPED_TRACE(c.failCount);
    GameProgressManager::Instance()->FailCount = c.failCount;
    popup->RefreshAlternativeRevive();
    EXPECT_TRUE(popup->reviveBossDiamondObject->ActiveSelf());
    EXPECT_EQ(offer->_currencyTransactionButton->GetGameObject().ActiveSelf(), c.price != nullptr);
    EXPECT_EQ(offer->_remainingText->GetGameObject().ActiveSelf(), c.remaining != nullptr);
    // Hidden texts are not compared, and a null price could not be turned into a string.
    if (!c.price) continue;
    EXPECT_EQ(offer->_currencyTransactionButton->_priceText->GetText(), c.price);
    const std::string& label = offer->_remainingText->GetText();
    // Only the last two characters count, which leaves the wording before them free. The space in
    // the expected value makes sure the number has one digit: a label ending in 13 would not pass
    // for 3.
    EXPECT_EQ(label.substr(label.size() - 2), c.remaining);
  }

  // A value with no matching option must hide the offer that the last valid case left active, and
  // must not fall back to the video revive.
  boss.ReviveOption = static_cast<ReviveOption>(7);
  popup->RefreshAlternativeRevive();
  EXPECT_FALSE(popup->reviveBossDiamondObject->ActiveSelf());
  EXPECT_FALSE(popup->reviveRVObject->ActiveSelf());
  // Exactly one: the unknown option is reported, and the valid refreshes before it add no error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// Needs no booted battle, since the price depends on the list and the death number alone.
TEST(RevivePricesTest, DeathNPaysEntryNMinusOneAndNothingOutsideTheList) {
  const std::vector<int32_t> prices{25, 50, 75};
  // Death 0 would be entry -1, so it must be refused before the list is indexed.
  EXPECT_EQ(RevivePrices::Of(prices, 0), std::nullopt);
  EXPECT_EQ(RevivePrices::Of(prices, 1), 25);
  EXPECT_EQ(RevivePrices::Of(prices, 3), 75);
  // Death 4 would be entry 3, one past the last of three prices.
  EXPECT_EQ(RevivePrices::Of(prices, 4), std::nullopt);
  EXPECT_EQ(RevivePrices::Of({}, 1), std::nullopt);
}

// ---- The HUD

TEST_F(BattlePresentationTest, CoinsCollectedAtOnceBurstAtMost35AndTheCounterCatchesUpAsTheyLand) {
  BootIntoFirstFight();
  auto* counter = Hud<CoinDisplayController>();
  ASSERT_NE(counter, nullptr);
  GameWorldStatsManager* stats = GameWorldStatsManager::Instance();
  // Starts from a known balance, so that the amounts below do not depend on what the fight has
  // already paid.
  stats->SetCoins(0);
  stats->CollectCoins({100, 200}, 50);
  EXPECT_EQ(counter->particleImageBurst->ParticleCount(), 35);
  EXPECT_EQ(counter->displayText->GetText(), "15") << "50 coins, 35 in flight";
  // A second is enough for the burst to land, after which the text equals the balance.
  Frames(60);
  EXPECT_EQ(counter->displayText->GetText(), "50");
  // Coins spent while others fly: the counter shows none, never fewer.
  stats->CollectCoins({100, 200}, 20);
  // The balance is now 50 + 20 - 60 = 10. Taking off the 20 coins in flight would give -10, so the
  // text has to stop at 0, and it reaches 10 once they have landed.
  ASSERT_TRUE(stats->TrySpendCoins(60));
  EXPECT_EQ(counter->displayText->GetText(), "0") << "10 coins, 20 in flight";
  Frames(60);
  EXPECT_EQ(counter->displayText->GetText(), "10");
  stats->SetCoins(1234);
  // Adds nothing to the balance of 1234. The text is checked only after this call, so the test
  // does not claim that SetCoins updates the counter by itself.
  stats->IncrementCoins(0);
  EXPECT_EQ(counter->displayText->GetText(), "1.23K");
}

TEST_F(BattlePresentationTest, TheBaseHealthDisplayAnimatesDownAndUpAndHidesAtZero) {
  BootIntoFirstFight();
  auto* health = Hud<PlayerHealthDisplayer>();
  ASSERT_NE(health, nullptr);
  GameWorldStatsManager* stats = GameWorldStatsManager::Instance();
  stats->SetMaxHealth(10);
  stats->SetCurrentHealth(10);
  stats->Heal(0);
  // Clears what the healing by zero may have set, so that the later check of this trigger can only
  // be met by the real heal.
  health->animator->ResetTrigger("Increment");
  stats->TakeDamage(3);
  EXPECT_EQ(health->displayValue->GetText(), "7");
  EXPECT_TRUE(health->animator->IsTriggerSet("Deincrement"));
  // Brings the health from 7 to exactly 0, the value at which the number is hidden instead of
  // shown as 0.
  stats->TakeDamage(7);
  EXPECT_FALSE(health->displayValue->GetGameObject().ActiveSelf());
  // Healing from 0 must bring the hidden number back as well as play the animation.
  stats->Heal(5);
  EXPECT_TRUE(health->animator->IsTriggerSet("Increment"));
  EXPECT_TRUE(health->displayValue->GetGameObject().ActiveSelf());
  EXPECT_EQ(health->displayValue->GetText(), "5");
}

TEST_F(BattlePresentationTest, TheEnemiesLeftCountDownAndHideAfterTheLast) {
  BootIntoFirstFight();
  auto* left = Hud<FightEnemyRemainingDisplayer>();
  ASSERT_NE(left, nullptr);
  FightDetail fight(10);
  // The entries carry a null troop, as the display needs only how many there are.
  for (int i = 0; i < 6; ++i) fight.Enemies.emplace_back(nullptr, 0.0f, false);
  EnemyManager* enemies = CharacterManagerContainer::Instance()->GetEnemyManager();
  // Raised by hand, so the display follows this local fight without any enemy being spawned.
  enemies->OnFightStarted.Invoke(&fight);
  EXPECT_EQ(left->displayValue->GetText(), "6");
  EXPECT_TRUE(left->Shown());
  for (int killed = 1; killed <= 5; ++killed) {
    fight.SetNumberKilled(killed);
    EXPECT_EQ(left->displayValue->GetText(), std::to_string(6 - killed));
  }
  fight.SetNumberKilled(6);
  EXPECT_FALSE(left->Shown());
  enemies->OnFightEnded.Invoke(&fight);
  // Would mean six enemies left and show the display again if it were still listening to this
  // fight.
  fight.SetNumberKilled(0);
  EXPECT_FALSE(left->Shown()) << "forgotten after the fight";
}

// Ten fights with structures at 1, 5 and 9 over the segments [0, 0.25],
// [0.3, 0.6] and [0.65, 1].
TEST_F(BattlePresentationTest, TheProgressBarTargetsEachFightsShareOfItsSegment) {
  BootIntoFirstFight();
  auto* bar = Hud<ProgressIndicator>();
  ASSERT_NE(bar, nullptr);
  GameProgressManager* progress = GameProgressManager::Instance();
  progress->AllFights.resize(10);
  progress->AllStructureIndices = {1, 5, 9};
  // Entry 2 is the one used with three structures. The gaps between the segments, such as 0.25 to
  // 0.3, make it visible which end of a segment a target was computed from.
  bar->allNodeDetails[2] = {.NodeFillStart = {0, 0.3f, 0.65f}, .NodeFillEnd = {0.25f, 0.6f, 1}};
  // Switched off and on after each change of the structures, so that the bar sets itself up again
  // from the new data.
  bar->GetGameObject().SetActive(false);
  bar->GetGameObject().SetActive(true);
  // Fights 1 to 5 share the second segment: fight 2 is a quarter of the way, 0.3 + 0.3 / 4 =
  // 0.375. A fight with a structure takes the end of the segment it closes, so fight 1 gives 0.25
  // and not 0.3. Fight 6 is 0.65 + 0.35 / 4 = 0.7375.
  const float targets[] = {0, 0.25f, 0.375f, 0.45f, 0.525f, 0.6f, 0.7375f, 0.825f, 0.9125f, 1};
  for (int32_t f = 0; f < 10; ++f) {
    // The field is set before the event is raised, so that a listener sees the same fight whether
    // it reads the field or the argument.
    progress->FightIndex = f;
    progress->FightIndexChanged.Invoke(f);
    EXPECT_NEAR(bar->TargetPercent(), targets[f], 1e-6) << f;
    EXPECT_EQ(bar->progressText->GetText(), "Wave " + std::to_string(f + 1) + "/10");
  }
  // No structure at all (custom fights): even steps, never a division by zero.
  progress->AllStructureIndices.clear();
  bar->GetGameObject().SetActive(false);
  bar->GetGameObject().SetActive(true);
  progress->FightIndex = 5;
  progress->FightIndexChanged.Invoke(5);
  // Ten fights have nine steps between them, so the sixth fight, index 5, stands at 5/9.
  EXPECT_NEAR(bar->TargetPercent(), 5.0f / 9.0f, 1e-6);
  // A structure at fight 0 is a segment of no length: passed.
  progress->AllStructureIndices = {0, 9};
  bar->GetGameObject().SetActive(false);
  bar->GetGameObject().SetActive(true);
  progress->FightIndex = 0;
  progress->FightIndexChanged.Invoke(0);
  EXPECT_NEAR(bar->TargetPercent(), 0.5f, 1e-6) << "the end of the first of two segments";
}

// The UI outlives the battle scene: the second battle's counter follows the
// second battle's coins, whatever the first left flying.
TEST_F(BattlePresentationTest, AfterAReloadTheCoinCounterFollowsTheNewBattle) {
  // The lambda runs in the first battle and leaves 30 coins in flight when that battle goes away.
  IntoSecondBattle([] { GameWorldStatsManager::Instance()->CollectCoins({100, 200}, 30); });
  auto* counter = Hud<CoinDisplayController>();
  ASSERT_NE(counter, nullptr);
  GameWorldStatsManager::Instance()->SetCoins(0);
  GameWorldStatsManager::Instance()->IncrementCoins(321);
  // If those 30 coins were still held back, the text would be 291.
  EXPECT_EQ(counter->displayText->GetText(), "321");
}

TEST_F(BattlePresentationTest, PriceCountersStayShownUntilTheirLastEnforcerLeaves) {
  BootIntoFirstFight();
  auto* screen = dynamic_cast<GameplayScreen*>(UIManager::Instance()->_screenSystem->CurrentScreen());
  ASSERT_NE(screen, nullptr);
  // Only the addresses matter, as the identities of two enforcers; the values are not read.
  int a = 0, b = 0;
  screen->AddDiamondDisplayEnforcer(&a);
  screen->AddDiamondDisplayEnforcer(&b);
  // Adding the same enforcer twice counts once, so the single removal below is enough to release
  // it.
  screen->AddDiamondDisplayEnforcer(&a);
  screen->RemoveDiamondDisplayEnforcer(&a);
  EXPECT_TRUE(screen->diamondDisplayAnimator->GetBool("Active"));
  // This enforcer was never added to the ticket counter. The call must do no harm there and must
  // not release its hold on the diamonds.
  screen->RemoveSkipTicketDisplayEnforcer(&b);
  screen->RemoveDiamondDisplayEnforcer(&b);
  EXPECT_FALSE(screen->diamondDisplayAnimator->GetBool("Active"));
}

}  // namespace

namespace {

// Ads whose rewarded videos are always watched to the end.
class WatchingAds final : public Interfaces::IService, public IAdPlacements {
 public:
  std::string Name() const override { return "WatchingAds"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  engine::Task<> ShowInterstitialAsync(std::string, std::function<void(bool)> onDone, bool) override {
    // Called without a check, so whoever asks for an interstitial here has to pass a callback.
    onDone(false);
    co_return;
  }
  engine::Task<bool> ShowRewardedAsync(std::string placement) override {
    placements.push_back(placement);
    co_return true;
  }
  std::vector<std::string> placements;
};

// The premium revive adds a gear and coins: it costs a video, never nothing.
TEST_F(BattlePresentationTest, ThePremiumReviveIsPaidByAWatchedVideo) {
  BootIntoFirstFight();
  WatchingAds ads;
  BaseGameContext::Instance()->Registry().Add(ads);
  Record<GameParams>()->AnalyticsTracking = 1;
  Record<UIUnlockSave>()->Unlock("IAPShopDisplay");  // the shop display is open
  Record<GameVariables>()->Level = 2;
  std::vector<bool> revived;
  // Half of the losses offer the premium revive: the draw is redone for each death.
  FailGameCanvasController* popup = nullptr;
  // At an even chance, thirty deaths in a row without an offer would happen about once in a
  // billion runs. The loop stops at the first popup that has the offer and leaves it open for the
  // rest of the test.
  for (int32_t death = 1; death <= 30 && !popup; ++death) {
    GameProgressManager::Instance()->FailCount = death;
    End()->OpenLose(0.5f, nullptr, [&](bool premium) { revived.push_back(premium); });
    FailGameCanvasController* opened = WaitForPopup<FailGameCanvasController>();
    ASSERT_NE(opened, nullptr);
    if (opened->revivePremiumObject->ActiveSelf()) popup = opened;
    else {
      opened->Close();
      Frame();
    }
  }
  ASSERT_NE(popup, nullptr) << "offered on some death";
  EXPECT_TRUE(popup->IsPremiumRevive());
  popup->_premiumReviveButton->Press();
  Frame();
  // One entry, and true: the player is revived once, and as a premium revive.
  EXPECT_EQ(revived, (std::vector<bool>{true}));
  ASSERT_EQ(ads.placements.size(), 1u);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix test
  // that leaves the rest of the name free.
  EXPECT_EQ(ads.placements[0].rfind("Revive", 0), 0u);
  engine::ResetEngine();  // the context goes before the ads it refers to
}

int32_t GearsOnBoard(ItemNames name) {
  int32_t count = 0;
  GearGridController::Instance()->ForEachGear([&](GearController* gear) {
    // The visitor can be handed a null gear, which counts as no match.
    if (gear && gear->gearName == name) ++count;
  });
  return count;
}

// The battle's own loss and its own revive: the gear and the coins come from
// the played scene, not from the test.
TEST_F(BattlePresentationTest, APremiumReviveInThePlayedBattlePlacesItsGearAndPaysItsCoins) {
  BootIntoFirstFight();
  WatchingAds ads;
  BaseGameContext::Instance()->Registry().Add(ads);
  Record<UIUnlockSave>()->Unlock("IAPShopDisplay");
  Record<GameVariables>()->Level = 2;
  // A death whose draw offers the revive; the loss counts the one before it.
  GameProgressManager* progress = GameProgressManager::Instance();
  auto* revives = ContextLookup::Find<ReviveMechanicService>();
  ASSERT_NE(revives, nullptr);
  int32_t death = 1;
  // Tries the deaths from 1 upwards and stops at the first with an offer. If none is found by 30,
  // the assertion on the premium offer below fails.
  for (progress->FailCount = death; !revives->ReviveIsAvailable() && death < 30;) progress->FailCount = ++death;
  // Losing adds one to the count. If the offer was found for death 3, the count is set to 2 and
  // the loss makes it 3 again, for which the draw is already made.
  progress->FailCount = death - 1;
  Lose();
  FailGameCanvasController* popup = WaitForPopup<FailGameCanvasController>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->revivePremiumObject->ActiveSelf());
  // Gears, coins and fight value are read after the loss and before the press, so the differences
  // below come from the revive alone.
  const int32_t gears = GearsOnBoard(ItemNames::GearProductionTwo);
  const int32_t coins = GameWorldStatsManager::Instance()->Coins();
  const int32_t fightValue = progress->CurrentFight->ValueOfFight;
  popup->_premiumReviveButton->Press();
  Frame();
  EXPECT_EQ(GearsOnBoard(ItemNames::GearProductionTwo), gears + 1);
  // With a fight worth 20, for example, the balance must rise by 70. This is the balance itself,
  // not the counter's text, so coins still in flight do not matter.
  EXPECT_EQ(GameWorldStatsManager::Instance()->Coins(), coins + fightValue + 50);
  engine::ResetEngine();  // the context goes before the ads it refers to
}

TEST_F(BattlePresentationTest, TheCounterRowMakesRoomOnlyWhileACounterShowsItself) {
  BootIntoFirstFight();
  auto* screen = dynamic_cast<GameplayScreen*>(UIManager::Instance()->_screenSystem->CurrentScreen());
  ASSERT_NE(screen, nullptr);
  engine::GameObject& diamonds = screen->diamondDisplayAnimator->GetGameObject();
  // Gives the diamond counter a width the test can change at will, in place of one that follows
  // its content.
  auto* width = diamonds.AddComponent<engine::LayoutElement>();
  width->preferredWidthValue = 100;
  auto* tickets = dynamic_cast<engine::RectTransform*>(&screen->skipTicketDisplayAnimator->GetTransform());
  auto* row = dynamic_cast<engine::RectTransform*>(diamonds.GetTransform().Parent());
  row->SetSizeDelta({1000, 100});  // room for both counters at any width here
  Frame();  // the row laid out with the new width
  const float before = tickets->AnchoredPosition().x;
  width->preferredWidthValue = 300;  // the diamond counter grows
  Frames(2);
  // Compared exactly, because the row must not have been laid out again at all. The same two
  // frames suffice for the move checked below, so this is not a move that is merely late.
  EXPECT_EQ(tickets->AnchoredPosition().x, before) << "no counter is showing: the row is left alone";
  int shop = 0;
  screen->AddDiamondDisplayEnforcer(&shop);
  Frames(2);
  // The diamond counter grew from 100 to 300, so its neighbour moves by the difference of 200. The
  // width was changed earlier; showing the counter is what lets it take effect.
  EXPECT_FLOAT_EQ(tickets->AnchoredPosition().x, before + 200) << "the tickets move aside";
}

}  // namespace
