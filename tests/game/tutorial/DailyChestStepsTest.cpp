// The daily chest's tutorial steps on the booted game's pre-game strip and
// chest popup: the feature unlocked with its first chest, the slot tap, the
// guided upgrades (on the popup's own chest, as many as are left) and the
// opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/async/Waits.h"
#include "engine/io/Resources.h"
#include "game/battle/flow/FightDetail.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameplayService.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/data/records/CollectionRecords.h"
#include "game/items/ItemService.h"
#include "game/items/chests/Chest.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/views/RewardPopup.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearSystem.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/meta/menu/locks/FeatureUnlockedPopup.h"
#include "game/shop/dailychest/DailyChestPopup.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/shop/dailychest/DailyChestUpgradeStatusView.h"
#include "game/shop/dailychest/DailyChestView.h"
#include "game/data/tutorial/TutorialHelpers.h"
#include "game/tutorial/TutorialInputInterceptor.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/TutorialSystemSO.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/tutorial/steps/DailyChestSteps.h"
#include "game/tutorial/support/ShippedTutorial.h"
#include "game/tutorial/triggers/TutorialTriggers.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

class DailyChestStepsTest : public testing_support::BootedMenuTest {
 protected:
  // A player at the chest's unlock level (or past it), the feature on;
  // `lockRecorded` says whether the strip has been revealed already.
  void Enter(bool lockRecorded, bool pastUnlockLevel = false) {
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(3, [&] {
      DailyChestConfig& config = RemoteConfigOrDefaults<DailyChestConfig>();
      config.Enable = true;
      config.UnlockChapter = 1;
      config.UnlockLevel = pastUnlockLevel ? 0 : 1;
      if (lockRecorded) CairnManager::Instance()->GetData<UIUnlockSave>()->Unlock(DailyChestService::FEATURE_LOCK_ID);
    }));
    Frame();
    TutorialSteps::RegisterTypes();
    strip = engine::Object::FindObjectOfType<DailyChestView>();
    ASSERT_NE(strip, nullptr);
    chests = ContextLookup::Find<DailyChestService>();
    ASSERT_NE(chests, nullptr);
    system = TutorialSystem::Instance();  // the main scene's, with its overlay
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->InputInterceptor(), nullptr);
  }
  void Give(ItemNames chest) { chests->Claim(ContextLookup::Find<ItemService>()->Get<ChestSO>(chest), 1, {}, {}); }
  static double Gems() { return CurrencyServiceExtensions::Find()->GetAmount(ItemNames::BossGem); }
  static void SetGems(double gems) {
    Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
    const double held = currencies->GetAmount(ItemNames::BossGem);
    if (gems > held) currencies->Add(ItemNames::BossGem, gems - held);
    else if (gems < held) ASSERT_TRUE(currencies->Consume(ItemNames::BossGem, held - gems));
  }
  // Plays along as a player does until `done`: each button newly let through
  // the blocker is tapped once. Returns the buttons tapped, in order.
  std::vector<engine::Button*> FollowUntil(const std::function<bool()>& done, int frames = 900) {
    std::vector<engine::Button*> tapped;
    EXPECT_TRUE(RunUntil(
        [&] {
          engine::Button* target = system->InputInterceptor()->GetCurrentTarget();
          if (target && (tapped.empty() || tapped.back() != target)) {
            tapped.push_back(target);
            target->Press();
          }
          return done();
        },
        frames));
    return tapped;
  }
  std::vector<engine::Button*> Follow(ATutorialStep& step) {
    engine::Task<> routine = step.Execute(*system);
    return FollowUntil([&] { return routine.IsCompleted(); });
  }
  DailyChestPopup* OpenPopup() {
    DailyChestPopup* popup = nullptr;
    strip->SlotViews()[0]->Button()->Press();
    EXPECT_TRUE(RunUntil([&] { return Popup::TryGetActive(popup); }, 30));
    return popup;
  }
  engine::Button* SlotButton(size_t slot) const { return strip->SlotViews()[slot]->Button(); }
  // An authored tutorial in a set of its own, started as the menu's entry starts a set.
  void StartAuthoredTutorial(const std::string& path = "Tutorials/DailyChest") {
    tutorial_testing::StartShippedTutorial(*system, path);
  }

  DailyChestView* strip = nullptr;
  DailyChestService* chests = nullptr;
  TutorialSystem* system = nullptr;
};

TEST_F(DailyChestStepsTest, TheUnlockRevealsTheStripAndDropsTheFirstChestWhenItsPopupHasFlown) {
  ASSERT_NO_FATAL_FAILURE(Enter(false));
  ASSERT_EQ(strip->Canvas()->alpha, 0) << "hidden until the tutorial reveals it";
  ASSERT_LT(chests->GetFirstChest(), 0);
  strip->GetGameObject().SetActive(false);  // as the unlocking level's preparation leaves it
  DailyChestUnlockStep step;
  engine::Task<> routine = step.Execute(*system);
  FeatureUnlockedPopup* popup = nullptr;
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(popup); }, 10)) << "built at once";
  EXPECT_FALSE(routine.IsCompleted());
  ASSERT_TRUE(RunUntil([&] { return routine.IsCompleted(); }, 900)) << "ends when the popup has closed";

  EXPECT_TRUE(chests->IsUiEnabled()) << "the lock is recorded";
  EXPECT_TRUE(strip->GetGameObject().ActiveSelf());
  EXPECT_EQ(strip->Canvas()->alpha, 1);
  EXPECT_TRUE(strip->Canvas()->interactable);
  EXPECT_TRUE(strip->Canvas()->blocksRaycasts);
  EXPECT_EQ(chests->GetFirstChest(), 0);
  EXPECT_TRUE(strip->SlotViews()[0]->_hasChest.front()->ActiveSelf()) << "the landed icon shows the chest";

  chests->EnsureHasChest();
  EXPECT_EQ(chests->GetSlotData(1).second, nullptr) << "a player with a chest gets no second one";
  EXPECT_TRUE(TutorialTargetRegistry::Instance()->HasTarget("UIDailyChest"));
  EXPECT_TRUE(TutorialTargetRegistry::Instance()->HasTarget("UIMenuReward"));
}

struct UpgradeCase {
  const char* name;
  ItemNames chest;
  bool secondSlotsPopupOpen;  // two chests, the second one's popup open as the step starts
  int32_t loopCount;
  int guided;
  ItemNames reached;
};

class DailyChestUpgradeStepTest : public DailyChestStepsTest, public testing::WithParamInterface<UpgradeCase> {};

// From the slot, one upgrade button after the other, as many as the count,
// the chest and the gems allow; every attempt succeeds, the forcing ends with
// the step and the gems are topped up to the count first.
TEST_P(DailyChestUpgradeStepTest, UpgradesAreGuidedOnThePopupsOwnChestWhileAnyAreLeft) {
  const UpgradeCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Enter(true));
  chests->_forcedUpgradeRate = 0;  // without the step's forcing every attempt would fail
  ASSERT_NO_FATAL_FAILURE(SetGems(0));
  const int32_t slot = c.secondSlotsPopupOpen ? 1 : 0;
  if (c.secondSlotsPopupOpen) Give(ItemNames::ChestWood);
  Give(c.chest);
  Frame();
  if (c.secondSlotsPopupOpen) {
    SlotButton(1)->Press();
    DailyChestPopup* opened = nullptr;
    ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(opened); }, 30));
  }

  DailyChestUpgradeStep step;
  step._loopCount = c.loopCount;
  const std::vector<engine::Button*> tapped = Follow(step);
  const size_t slotTaps = c.secondSlotsPopupOpen ? 0 : 1;
  ASSERT_EQ(tapped.size(), slotTaps + c.guided) << "the slot unless its popup is open, then each upgrade";
  if (slotTaps) EXPECT_EQ(tapped.front(), SlotButton(slot));
  DailyChestPopup* popup = nullptr;
  ASSERT_TRUE(Popup::TryGetActive(popup));
  EXPECT_EQ(popup->SlotIndex(), slot);
  for (int i = 0; i < c.guided; ++i) EXPECT_EQ(tapped[slotTaps + i], popup->UpgradeViews()[i]->Button()) << i;

  const auto [save, chest] = chests->GetSlotData(slot);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->ChestSO().Id, c.reached);
  EXPECT_EQ(std::ranges::count(save.UpgradeStatuses, ChestUpgradeStatus::Succeed), c.guided);
  EXPECT_EQ(chests->_forcedUpgradeRate, -1);
  EXPECT_EQ(Gems(), c.loopCount - c.guided);
  EXPECT_EQ(step._loopCount, c.loopCount - c.guided) << "counted down on the step";
  EXPECT_TRUE(popup->UpgradeViews()[c.guided]->_empty->ActiveSelf()) << "the position after the last one guided";
}

INSTANTIATE_TEST_SUITE_P(
    Chests, DailyChestUpgradeStepTest,
    testing::Values(UpgradeCase{"TwoOfTwo", ItemNames::ChestWood, false, 2, 2, ItemNames::ChestBronze},
                    UpgradeCase{"OneTierLeftOfTwoAsked", ItemNames::ChestSilver, false, 2, 1, ItemNames::ChestGold},
                    UpgradeCase{"TheOpenPopupOfTheSecondSlot", ItemNames::ChestWood, true, 1, 1,
                                ItemNames::ChestSteel}),
    [](const testing::TestParamInfo<UpgradeCase>& info) { return std::string(info.param.name); });

TEST_F(DailyChestStepsTest, OpeningGoesStraightToTheOpenButtonWhenThePopupIsOpen) {
  ASSERT_NO_FATAL_FAILURE(Enter(true));
  Give(ItemNames::ChestWood);
  Frame();
  DailyChestPopup* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  engine::Button* open = popup->OpenButton();
  DailyChestOpenStep step;
  EXPECT_EQ(Follow(step), (std::vector<engine::Button*>{open})) << "no slot tap";
  EXPECT_EQ(chests->GetSlotData(0).first.Status, SlotStatus::Consumed) << "the button's own handler opened the chest";
}

TEST_F(DailyChestStepsTest, WithoutAChestThePopupStepsEndAtOnceAfterTheGemsAreToppedUp) {
  ASSERT_NO_FATAL_FAILURE(Enter(true));
  ASSERT_NO_FATAL_FAILURE(SetGems(0));
  DailyChestUpgradeStep upgrade;
  engine::Task<> routine = upgrade.Execute(*system);
  EXPECT_TRUE(routine.IsCompleted());
  EXPECT_EQ(Gems(), 2);
  DailyChestOpenStep open;
  routine = open.Execute(*system);
  EXPECT_TRUE(routine.IsCompleted());
  DailyChestPopup* popup = nullptr;
  EXPECT_FALSE(Popup::TryGetActive(popup));
  EXPECT_FALSE(system->InputInterceptor()->HasTarget());
}

// The authored tutorial, as the menu's set starts it once the unlocking level
// is behind the player: the strip revealed with its first chest, two
// upgrades, the opening, and the end once the player has collected the rewards.
TEST_F(DailyChestStepsTest, TheAuthoredTutorialWalksFromTheUnlockToTheCollectedChest) {
  ASSERT_NO_FATAL_FAILURE(Enter(false, true));
  ASSERT_NO_FATAL_FAILURE(SetGems(0));
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(StartAuthoredTutorial());

  int collected = 0;
  const std::vector<engine::Button*> tapped = FollowUntil(
      [&] {
        if (RewardPopup* rewards = nullptr; Popup::TryGetActive(rewards)) {
          rewards->Close();
          ++collected;
        }
        return TutorialHelpers::IsTutorialCompleted(TutorialId::DailyChest);
      },
      3000);
  ASSERT_EQ(tapped.size(), 4u) << "the slot, two upgrades, the opening";
  EXPECT_EQ(tapped.front(), SlotButton(0));
  EXPECT_EQ(collected, 1);
  const auto [slot, chest] = chests->GetSlotData(0);
  EXPECT_EQ(slot.Status, SlotStatus::Consumed);
  EXPECT_EQ(std::ranges::count(slot.UpgradeStatuses, ChestUpgradeStatus::Succeed), 2);
  EXPECT_EQ(chests->_forcedUpgradeRate, -1);
  EXPECT_TRUE(chests->IsUiEnabled());
  EXPECT_EQ(Gems(), 0);
  EXPECT_FALSE(system->InputInterceptor()->HasTarget());
  EXPECT_EQ(system->CurrentTutorial(), nullptr);
  for (const engine::LogLevel level : {engine::LogLevel::Warning, engine::LogLevel::Error}) {
    EXPECT_FALSE(log.Contains(level, "DailyChest")) << "no step met a missing screen";
    EXPECT_FALSE(log.Contains(level, "utorial"));
  }
}

// Cancelled while it guides an upgrade, the run gives the upgrades their
// configured chance back and leaves no finger, blocker or guided button.
TEST_F(DailyChestStepsTest, ACancelledRunStopsForcingTheUpgradesAndFreesTheScreen) {
  ASSERT_NO_FATAL_FAILURE(Enter(false, true));
  ASSERT_NO_FATAL_FAILURE(StartAuthoredTutorial());
  DailyChestPopup* popup = nullptr;
  FollowUntil([&] {
    return Popup::TryGetActive(popup) && system->InputInterceptor()->GetCurrentTarget() != SlotButton(0);
  });
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(chests->_forcedUpgradeRate, 1) << "guiding the first upgrade";
  ASSERT_NE(system->CurrentTutorial(), nullptr);
  system->Cancel(*system->CurrentTutorial());
  Frame();
  EXPECT_EQ(chests->_forcedUpgradeRate, -1);
  EXPECT_EQ(system->CurrentTutorial(), nullptr);
  EXPECT_FALSE(system->InputInterceptor()->HasTarget());
  EXPECT_FALSE(system->UI()->_interactionBlockerOverlay->GetGameObject().ActiveSelf());
}

}  // namespace

namespace {

// The unlocking level: a boss on the last fight of a level without one, its
// own boss kept otherwise, and enemies weakened by a quarter for a deck below
// the level's required power.
TEST_F(DailyChestStepsTest, TheUnlockingLevelGetsABossAndWeakerEnemiesForAWeakDeck) {
  ASSERT_NO_FATAL_FAILURE(Enter(false));
  GameProgressManager* progress = GameProgressManager::Instance();
  ASSERT_NE(progress, nullptr);
  ASSERT_FALSE(progress->AllFights.empty());
  for (const auto& fight : progress->AllFights) fight->Structure = nullptr;
  auto powers = [&] {
    std::vector<double> all;
    for (const auto& fight : progress->AllFights)
      for (const auto& enemy : fight->Enemies) all.push_back(enemy.Power);
    return all;
  };
  const std::vector<double> before = powers();
  ASSERT_FALSE(before.empty());
  GameParams* params = CairnManager::Instance()->GetData<GameParams>();
  auto* difficulty = ContextLookup::Find<DifficultyService>();
  ASSERT_NE(difficulty, nullptr);
  const double deck = GearSystem::Value()->GetTotalPower();

  DailyChestUnlockLevelStep step;
  step._bossToForce = "Troops/Definitions/KingRat";
  // A level asking more than the deck has.
  params->AnalyticsTracking = 400;
  ASSERT_LE(deck, difficulty->GetDefaultDifficultySettings().GetRequiredPlayerPower(400));
  engine::Task<> routine = step.Execute(*system);
  ASSERT_TRUE(RunUntil([&] { return routine.IsCompleted(); }, 5));
  EXPECT_EQ(progress->AllFights.back()->Structure, TroopLibrary::Get("Troops/Definitions/KingRat"));
  const std::vector<double> weakened = powers();
  for (size_t i = 0; i < before.size(); ++i) EXPECT_DOUBLE_EQ(weakened[i], before[i] * 0.75) << i;

  // A boss already there.
  const ScriptableTroop* boss = progress->AllFights.back()->Structure;
  step._bossToForce = "Troops/Definitions/WolfBoss";
  routine = step.Execute(*system);
  ASSERT_TRUE(RunUntil([&] { return routine.IsCompleted(); }, 5));
  EXPECT_EQ(progress->AllFights.back()->Structure, boss) << "the level's boss stays";
}

// The authored preset runs at the unlocking level itself, before its battle.
TEST_F(DailyChestStepsTest, TheAuthoredPresetPreparesTheUnlockingLevel) {
  ASSERT_NO_FATAL_FAILURE(Enter(false));
  GameProgressManager* progress = GameProgressManager::Instance();
  ASSERT_NE(progress, nullptr);
  ASSERT_FALSE(progress->AllFights.empty());
  for (const auto& fight : progress->AllFights) fight->Structure = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartAuthoredTutorial("Tutorials/DailyChest_Preset"));
  ASSERT_TRUE(RunUntil([] { return TutorialHelpers::IsTutorialCompleted(TutorialId::DailyChest_Preset); }, 30));
  EXPECT_EQ(progress->AllFights.back()->Structure, TroopLibrary::Get("Troops/Definitions/KingRat"));
}

}  // namespace
