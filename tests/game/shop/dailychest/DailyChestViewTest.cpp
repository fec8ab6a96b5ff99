// The booted game's pre-game screen with the daily-chest strip: its slots
// and countdown from the service, the tooltips of a tapped slot, the
// tutorials reaching the daily chest through the strip, and the chest popup
// a slot holding a chest opens: its stars, upgrade positions, the free
// upgrade for a video, and the opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/data/records/CollectionRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/items/ItemService.h"
#include "game/items/chests/Chest.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/views/RewardPopup.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/items/rewarded/RvPlacementService.h"
#include "game/shop/dailychest/RvDailyChest.h"
#include "game/shop/dailychest/DailyChestPopup.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/shop/dailychest/DailyChestUpgradeStatusView.h"
#include "game/shop/dailychest/DailyChestView.h"
#include "game/data/tutorial/TutorialHelpers.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/TutorialSystemSO.h"
#include "game/tutorial/steps/DataStackSteps.h"
#include "game/tutorial/triggers/TutorialTriggers.h"
#include "game/shop/dailychest/IDailyChestPort.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"

namespace {

// Boots the whole menu instead of a bare service, then finds the strip in the scene. The settings
// have to be chosen before the boot, so tests pass them to Enter rather than changing them
// afterwards.
class DailyChestViewTest : public testing_support::BootedMenuTest {
 protected:
  // A player at the first chapter's first level, where the chest opens.
  void Enter(bool enabled, bool lockRecorded, std::vector<float> upgradeRates = {}) {
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(3, [&] {
      // Runs as part of the boot and must take the configuration by reference, since a copy would
      // leave the shared record as it was. An empty rate list keeps the default rates.
      DailyChestConfig& config = RemoteConfigOrDefaults<DailyChestConfig>();
      config.Enable = enabled;
      if (!upgradeRates.empty()) config.ChestsUpgradeRate = upgradeRates;
      config.UnlockChapter = 1;
      config.UnlockLevel = 1;
      // The recorded unlock is separate from the feature being enabled. Without it the strip still
      // builds its slots but stays invisible.
      if (lockRecorded) CairnManager::Instance()->GetData<UIUnlockSave>()->Unlock(DailyChestService::FEATURE_LOCK_ID);
    }));
    Frame();
    strip = engine::Object::FindObjectOfType<DailyChestView>();
    ASSERT_NE(strip, nullptr) << "the home tab holds the strip";
  }
  // A slot's look is a list of objects, and the first one stands for the whole. An empty list
  // counts as not shown.
  static bool Shown(const std::vector<engine::Ref<engine::GameObject>>& look) {
    return !look.empty() && look.front()->ActiveSelf();
  }

  DailyChestView* strip = nullptr;
};

// A chest in the first slot, the player's upgrade gems, and the chest's popup
// opened from its slot as a tap does.
class DailyChestPopupTest : public DailyChestViewTest {
 protected:
  // Everything happens in the order a player would need: boot, tutorial if wanted, chest, gems,
  // then the tap. Callers wrap this in ASSERT_NO_FATAL_FAILURE, because an ASSERT in here ends
  // just this function.
  void Open(ItemNames chestId, double gems, std::vector<float> upgradeRates = {}, bool chipVideos = false) {
    ASSERT_NO_FATAL_FAILURE(Enter(true, true, std::move(upgradeRates)));
    if (chipVideos) ASSERT_NO_FATAL_FAILURE(CompleteTheChestTutorial());
    chests = ContextLookup::Find<DailyChestService>();
    ASSERT_NE(chests, nullptr);
    // Claims the chest straight from the service, so the tier is the one asked for and no drop is
    // drawn.
    chests->Claim(ContextLookup::Find<ItemService>()->Get<ChestSO>(chestId), 1, {}, {});
    ASSERT_NE(chests->GetSlotData(0).second, nullptr) << "the chest takes the first free slot";
    Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
    const double held = currencies->GetAmount(ItemNames::BossGem);
    // Brings the balance to exactly the wanted number from either side. A boot that grants gems
    // would otherwise shift the later counts and could hide the video, which needs a balance of
    // zero.
    if (gems > held) currencies->Add(ItemNames::BossGem, gems - held);
    else if (gems < held) ASSERT_TRUE(currencies->Consume(ItemNames::BossGem, held - gems));
    // The slot was drawn before the chest arrived. It is refreshed so that the press below acts on
    // a slot holding a chest.
    strip->SlotViews()[0]->UpdateView();
    strip->SlotViews()[0]->Button()->Press();
    ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(popup); }, 30)) << "a slot with a chest opens its popup";
  }
  // The chip videos are offered once the chest's own tutorial is done.
  static void CompleteTheChestTutorial() {
    // The step, handler and trigger types have to be registered before the template text is read,
    // because the text names its types.
    TutorialSteps::RegisterTypes();
    TutorialTriggers::RegisterTypes();
    TutorialSystem* tutorials = TutorialSystem::Instance();  // the main scene's
    ASSERT_NE(tutorials, nullptr);
    // A set holding just this one tutorial replaces the real data, so its id and version are known
    // here.
    auto set = std::make_shared<TutorialSystemSO>();
    auto chest = TutorialTemplate::FromText(
        "Tutorials/DailyChest",
        R"({"Id":"DailyChest","Version":"1.0","_handler":{"$type":"PlayLevelTutorialHandler","_level":2},)"
        R"("_steps":[{"$type":"Log","_message":"chest"}]})");
    ASSERT_TRUE(chest);
    set->Tutorials.push_back(std::move(chest));
    tutorials->InitializeData(set);
    TutorialData* progress = CairnManager::Instance()->GetData<TutorialData>();
    // Completion needs the version to match as well: "1.0" is the same string as in the template
    // above. The assertion at the end confirms that the helper accepts the pair.
    progress->Tutorials["DailyChest"] = 1;
    progress->CompletedVersions["DailyChest"] = "1.0";
    ASSERT_TRUE(TutorialHelpers::IsTutorialCompleted(TutorialId::DailyChest));
  }
  // Hides the list version of the base class, as C++ does for a name declared again in a derived
  // class. Tests of this fixture therefore pass a single object, such as the front of a slot's
  // list.
  static bool Shown(const engine::Ref<engine::GameObject>& mark) { return mark && mark->ActiveSelf(); }
  int32_t StarsShown() const {
    return static_cast<int32_t>(std::ranges::count_if(popup->_stars, [](const auto& star) { return star->ActiveSelf(); }));
  }
  DailyChestUpgradeStatusView& Position(size_t i) const { return *popup->UpgradeViews()[i]; }
  // A press on a position, and the result played to its end.
  void Upgrade(size_t i) {
    // The press starts a result animation, and the views are compared in their final state, so 60
    // frames are run before returning.
    Position(i).Button()->Press();
    Frames(60);
  }
  // Returns a copy of the first slot's results, in order of attempt. Call it again after an
  // upgrade to see the change.
  std::vector<ChestUpgradeStatus> Statuses() const { return chests->GetSlotData(0).first.UpgradeStatuses; }
  double Gems() const { return CurrencyServiceExtensions::Find()->GetAmount(ItemNames::BossGem); }

  DailyChestService* chests = nullptr;
  DailyChestPopup* popup = nullptr;
};

TEST_F(DailyChestPopupTest, AGoldChestShowsFiveStarsAndNoPositionToBuyAndCostsNothingWhenPressed) {
  ASSERT_NO_FATAL_FAILURE(Open(ItemNames::ChestGold, 3));
  EXPECT_EQ(StarsShown(), 5);
  ASSERT_EQ(popup->UpgradeViews().size(), 4u);
  // Gold has no upgrade left, so the maximum mark sits on the first unused position and the three
  // after it are plain empty.
  EXPECT_TRUE(Position(0).IsMaxEnabled()) << "the highest tier: the next position shows the maximum";
  EXPECT_FALSE(Shown(Position(0)._empty));
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_TRUE(Shown(Position(i)._empty)) << i;
    EXPECT_FALSE(Position(i).IsMaxEnabled()) << i;
  }
  const RaritySO* gold = chests->GetSlotData(0).second->ChestSO().Rarity;
  // Exactly one background may be active, the one whose index equals the rarity's order.
  for (size_t i = 0; i < popup->_chestBackgrounds.size(); ++i)
    EXPECT_EQ(popup->_chestBackgrounds[i]->ActiveSelf(), static_cast<int32_t>(i) == gold->Order()) << i;
  EXPECT_NE(popup->_gemCount->GetText().find('3'), std::string::npos) << popup->_gemCount->GetText();

  // Nothing to upgrade: the gem stays, no attempt is written, and the tooltip
  // tells how gems are earned.
  Upgrade(0);
  EXPECT_EQ(Gems(), 3);
  EXPECT_EQ(Statuses(), std::vector<ChestUpgradeStatus>(4, ChestUpgradeStatus::None));
  EXPECT_TRUE(popup->_toolTip->GetGameObject().ActiveSelf());
  // rfind with position 0 matches at the start of the text or not at all, so this checks the
  // opening words and leaves the rest free.
  EXPECT_EQ(popup->_toolTipText->GetText().rfind("Play to earn", 0), 0u) << popup->_toolTipText->GetText();
}

TEST_F(DailyChestPopupTest, TwoFailedAttemptsAndASuccessShowFailedFailedOwnedAndTheNextPositionToBuy) {
  // Wood never rises, steel always does: the results are known in advance.
  ASSERT_NO_FATAL_FAILURE(Open(ItemNames::ChestWood, 5, {0, 1, 1, 1}));
  EXPECT_EQ(StarsShown(), 1);
  EXPECT_TRUE(Shown(Position(0)._canPurchase));
  Upgrade(0);
  Upgrade(1);
  EXPECT_EQ(chests->GetSlotData(0).second->ChestSO().Id, ItemNames::ChestWood);
  // The chest is still wood, whose configured rate is 0, so the third attempt could not succeed
  // without this override. It is taken back at once, and -1 returns to the configured rates.
  chests->SetOverrideUpgradeRate(1);
  Upgrade(2);
  chests->SetOverrideUpgradeRate(-1);

  EXPECT_EQ(Statuses(), (std::vector<ChestUpgradeStatus>{ChestUpgradeStatus::Fail, ChestUpgradeStatus::Fail,
                                                         ChestUpgradeStatus::Succeed, ChestUpgradeStatus::None}));
  // Three attempts at one gem each take the 5 down to 2, failures paid for like the success.
  EXPECT_EQ(Gems(), 2) << "one gem per attempt";
  EXPECT_EQ(chests->GetSlotData(0).second->ChestSO().Id, ItemNames::ChestSteel);
  EXPECT_EQ(StarsShown(), 2) << "the star of the new tier";
  EXPECT_TRUE(Shown(Position(0)._failed));
  EXPECT_TRUE(Shown(Position(1)._failed));
  EXPECT_TRUE(Shown(Position(2)._owned));
  EXPECT_TRUE(Shown(Position(3)._canPurchase));
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FALSE(Shown(Position(i)._empty)) << i;
    EXPECT_FALSE(Position(i).IsMaxEnabled()) << i;
  }
  // Upgrading must not start the opening, which has its own popup.
  EXPECT_EQ(engine::Object::FindObjectOfType<DailyChestOpenAnimationPopup>(), nullptr);
}

TEST_F(DailyChestPopupTest, WithoutGemsAVideoPaysOneCertainAttemptAndTheConfiguredChanceHoldsAgainAfter) {
  // No configured chance at all: only the video's attempt can succeed.
  ASSERT_NO_FATAL_FAILURE(Open(ItemNames::ChestWood, 0, {0, 0, 0, 0}, true));
  RvDailyChest& video = *popup->_rvUpgrades[0];
  ASSERT_TRUE(video._button->GetGameObject().ActiveSelf()) << "no gem left: the next position offers the video";
  EXPECT_FALSE(Shown(Position(0)._canPurchase));
  EXPECT_FALSE(popup->_rvUpgrades[1]->_button->GetGameObject().ActiveSelf()) << "only at the next position";
  // Negative means that no rate is forced. If showing the button already forced one, an attempt
  // made without the video would succeed too.
  EXPECT_LT(chests->_forcedUpgradeRate, 0) << "offering the video makes nothing certain yet";
  ASSERT_TRUE(RunUntil([] { return OrvanePimentra::IsRewardedVideoAvailable(); }, 120));
  Frames(2);  // the button has started and follows its clicks

  video._button->onClick.Invoke();
  // The second click must not start a second show. The placement counter of 1 and the untouched
  // second position below both depend on it.
  video._button->onClick.Invoke();  // during the show: ignored
  // The result arrives some frames after the click, when the video has ended, so the test waits
  // for the status to change and then lets the animation finish.
  ASSERT_TRUE(RunUntil([&] { return Statuses()[0] != ChestUpgradeStatus::None; }, 300));
  Frames(60);
  EXPECT_EQ(Statuses()[0], ChestUpgradeStatus::Succeed);
  EXPECT_EQ(Statuses()[1], ChestUpgradeStatus::None) << "one video, one attempt";
  EXPECT_EQ(chests->GetSlotData(0).second->ChestSO().Id, ItemNames::ChestSteel);
  EXPECT_TRUE(Shown(Position(0)._owned));
  EXPECT_LT(chests->_forcedUpgradeRate, 0) << "the certainty was for that attempt only";
  EXPECT_EQ(RvPlacementServiceExtensions::GetRvPlacementService()->GetPlacementCounter("chest_upgrade_chip"), 1);

  // With a gem again, the gem pays at the configured chance (none).
  CurrencyServiceExtensions::Find()->Add(ItemNames::BossGem, 1);
  // The chest is steel now and its rate is 0 as well. Had the certainty outlived the video's
  // attempt, this one would succeed; it fails and still takes the gem.
  Upgrade(1);
  EXPECT_EQ(Statuses()[1], ChestUpgradeStatus::Fail);
  EXPECT_EQ(Gems(), 0);
}

TEST_F(DailyChestPopupTest, WithAGemTheNextPositionIsBoughtWithItAndNoVideoIsOffered) {
  ASSERT_NO_FATAL_FAILURE(Open(ItemNames::ChestWood, 1));
  EXPECT_FALSE(popup->_rvUpgrades[0]->_button->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Shown(Position(0)._canPurchase));
  EXPECT_LT(chests->_forcedUpgradeRate, 0);
}

TEST_F(DailyChestPopupTest, OpeningPlaysTheAnimationBeforeTheRewardsAndConsumesTheSlotOnce) {
  ASSERT_NO_FATAL_FAILURE(Open(ItemNames::ChestSteel, 0));
  // Copied before the press, because opening consumes the slot and the chest may not be looked up
  // there afterwards.
  const std::string opened = chests->GetSlotData(0).second->ChestSO().OpenedState;
  popup->OpenButton()->Press();
  DailyChestOpenAnimationPopup* animation = nullptr;
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(animation); }, 30));
  RewardPopup* rewards = nullptr;
  EXPECT_FALSE(Popup::TryGetActive(rewards)) << "the rewards wait for the animation";
  EXPECT_FALSE(Popup::TryGetActive(popup)) << "opening closes the chest's popup";
  // The slot is already consumed while the animation is still starting, so the opening does not
  // wait for the player to watch it.
  EXPECT_EQ(chests->GetSlotData(0).first.Status, SlotStatus::Consumed);
  EXPECT_TRUE(Shown(strip->SlotViews()[0]->_cosumed.front())) << "the slot shows its opened look at once";

  // The picture changes to the opened state first and the rewards popup comes after it; the two
  // waits run in that order. By then the animation's popup is gone.
  ASSERT_TRUE(RunUntil([&] { return animation->_chestIcons[0]->sprite == opened; }, 120)) << "then the opened chest";
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(rewards); }, 120)) << "the rewards follow";
  EXPECT_EQ(engine::Object::FindObjectOfType<DailyChestOpenAnimationPopup>(), nullptr);

  // The opened slot's tap tells when the next chests come; no popup again.
  strip->SlotViews()[0]->Button()->Press();
  Frames(2);
  EXPECT_FALSE(Popup::TryGetActive(popup));
  EXPECT_EQ(strip->_toolTipText->GetText().rfind("New chest in", 0), 0u) << strip->_toolTipText->GetText();
}

TEST_F(DailyChestViewTest, TheStripShowsTheSlotsAndTheirCountdownAndTellsWhatAnEmptySlotWaitsFor) {
  ASSERT_NO_FATAL_FAILURE(Enter(true, true));
  ASSERT_EQ(strip->SlotViews().size(), 4u);
  for (const auto& slot : strip->SlotViews()) {
    EXPECT_TRUE(Shown(slot->_unLocked)) << "a first load unlocks four empty slots";
    EXPECT_FALSE(Shown(slot->_locked));
    EXPECT_FALSE(Shown(slot->_hasChest));
  }
  EXPECT_EQ(strip->Canvas()->alpha, 1.0f);
  // The default period is 24 hours and booting has used a little of it, so hours and minutes are
  // compared and the seconds are left out.
  EXPECT_EQ(strip->_refreshTimer->GetText().rfind("Refresh in 23:59:", 0), 0u) << strip->_refreshTimer->GetText();

  strip->SlotViews()[1]->Button()->Press();
  Frame();
  ASSERT_TRUE(strip->_toolTip->GetGameObject().ActiveSelf());
  EXPECT_EQ(strip->_toolTipText->GetText(), "Play to earn a chest");
  // The tooltip has to sit above the slot that was tapped, not at a fixed place or over the slot
  // itself.
  EXPECT_GT(strip->_toolTip->Position().y, strip->SlotViews()[1]->GetTransform().Position().y);
  UIManager::Instance()->_popupSystem->_backdrop->Press();
  ASSERT_TRUE(RunUntil([&] { return !strip->_toolTip->GetGameObject().ActiveSelf(); }, 60))
      << "the next tap closes it";

  IDailyChestPort* port = TutorialPort<IDailyChestPort>::Current();
  // The tutorials reach the strip through this port, so it must be the strip in the scene and not
  // some other object. The cast makes both sides the same pointer type.
  ASSERT_EQ(port, static_cast<IDailyChestPort*>(strip));
  EXPECT_TRUE(port->IsFeatureEnabled());
  EXPECT_TRUE(port->IsFeatureEnableAndIsUnlockLevel()) << "the player stands at its first level";
}

TEST_F(DailyChestViewTest, UntilTheLockIsRecordedTheStripHasItsSlotsButIsInvisible) {
  ASSERT_NO_FATAL_FAILURE(Enter(true, false));
  EXPECT_EQ(strip->SlotViews().size(), 4u);
  // Hidden by alpha and also closed to input, since a transparent canvas could otherwise still
  // take taps.
  EXPECT_EQ(strip->Canvas()->alpha, 0.0f);
  EXPECT_FALSE(strip->Canvas()->interactable);
}

TEST_F(DailyChestViewTest, WithTheFeatureOffTheStripHasNoSlotsAndTheTutorialsSeeItOff) {
  ASSERT_NO_FATAL_FAILURE(Enter(false, false));
  EXPECT_TRUE(strip->SlotViews().empty());
  // The port stays registered with the feature off, so a tutorial can ask and gets false as its
  // answer instead of finding no port.
  ASSERT_NE(TutorialPort<IDailyChestPort>::Current(), nullptr);
  EXPECT_FALSE(TutorialPort<IDailyChestPort>::Current()->IsFeatureEnabled());
}

}  // namespace
