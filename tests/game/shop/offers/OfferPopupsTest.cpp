// The booted game's offer packs on screen: the menu's entry step lets a pack
// on offer show its popup once per start and ends when the player closes it;
// the popup's view shows the pack as the offer service sees it; the menu
// button reopens it, and buttons of packs not on offer lock for good.
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/data/records/CollectionRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/meta/menu/flying/FlyingCurrencyService.h"
#include "game/meta/menu/locks/LockedTabButtonController.h"
#include "game/shop/offers/IapOfferView.h"
#include "game/meta/menu/screens/OfferPackButton.h"
#include "game/shop/offers/OfferPackConfig.h"
#include "game/shop/offers/OfferPackTabPopup.h"
#include "game/data/records/OfferRecords.h"
#include "game/shop/offers/OfferSequenceItem.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

class OfferPopupsTest : public testing_support::BootedMenuTest {
 protected:
  // The shop recorded open, and only the starter pack switched on.
  void EnterWithStarterPack() {
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(6, [] {
      CairnManager::Instance()->GetData<UIUnlockSave>()->Unlock("IAPShop");
      ABOfferPacks& switches = RemoteConfigOrDefaults<ABOfferPacks>();
      switches.GearPacksEnabled = switches.RankPacksEnabled = switches.SummonPacksEnabled = false;
      switches.RevampStarterPackEnabled = switches.PyramidRankEnabled = switches.PyramidSummonEnabled = false;
    }));
    // The menu's entry showed the pack already (and the fixture closed it): as at the next start.
    if (OfferPackSave* save = Offers().GetSave(OfferType::StarterPack)) save->WasShownThisSession = false;
  }
  // The menu's entry step of the starter pack, run as the sequence runs it.
  void RunStarterStep() {
    step.Initialize({});
    running = step.StartAsync();
    ASSERT_TRUE(RunUntil([this] { return Popup::TryGetActive(starter); }, 30)) << "the pack on offer shows itself";
  }
  static IOfferService& Offers() { return *IapOfferViews::Offers(); }
  static bool Shown(const engine::Component* component) { return component && component->GetGameObject().ActiveSelf(); }

  OfferSequenceItem step{"OfferStarterPack", OfferType::StarterPack};
  engine::Task<> running;
  StarterPackPopup* starter = nullptr;
};

TEST_F(OfferPopupsTest, TheEntryStepShowsAPackOnOfferOnceAndEndsWhenItsPopupCloses) {
  ASSERT_NO_FATAL_FAILURE(EnterWithStarterPack());
  ASSERT_TRUE(Offers().CanAutoShow(OfferType::StarterPack));
  ASSERT_NO_FATAL_FAILURE(RunStarterStep());
  Frames(5);
  EXPECT_FALSE(running.IsCompleted()) << "the step waits for the player to close the popup";
  ASSERT_EQ(starter->Tabs().size(), 1u);
  EXPECT_EQ(starter->CurrentTab(), 0u);
  auto* flying = ContextLookup::Find<FlyingCurrencyService>();
  ASSERT_NE(flying, nullptr);
  EXPECT_TRUE(flying->ForceSideInventory()) << "earned items fly to the side while a pack popup is open";

  // Not yet bought: the store button, and every day unclaimed with its rewards.
  IapOfferView& view = *starter->Tabs()[0].View;
  EXPECT_EQ(view.Type(), OfferType::StarterPack);
  EXPECT_TRUE(Shown(view._purchaseButton.Get()));
  EXPECT_FALSE(Shown(view._claimButton.Get()));
  const OfferPackConfig* config = Offers().GetConfig(OfferType::StarterPack);
  ASSERT_NE(config, nullptr);
  IapOfferDailyView& day = *view._dailyViews[0];
  EXPECT_EQ(day.Views().size(), config->Rewards[0].size());
  EXPECT_EQ(day._background->color, day._backgroundDefaultColor);
  EXPECT_FALSE(day._claimedTxt->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Offers().CanAutoShow(OfferType::StarterPack)) << "shown once since the start";

  starter->Close();
  ASSERT_TRUE(RunUntil([this] { return running.IsCompleted(); }, 30)) << "the step ends with the popup";
  EXPECT_TRUE(running.IsCompletedSuccessfully());
  EXPECT_TRUE(step.IsSequenceFinished);
  EXPECT_FALSE(flying->ForceSideInventory());

  // A second run: shown already, so it ends at once without a popup.
  OfferSequenceItem again("OfferStarterPack", OfferType::StarterPack);
  again.Initialize({});
  engine::Task<> done = again.StartAsync();
  EXPECT_TRUE(done.IsCompleted());
  EXPECT_TRUE(again.IsSequenceFinished);
  EXPECT_FALSE(Popup::TryGetActive(starter));
}

TEST_F(OfferPopupsTest, TheMenuButtonOpensItsPreferredPackAgainAndButtonsOfPacksNotOnOfferLockForGood) {
  ASSERT_NO_FATAL_FAILURE(EnterWithStarterPack());
  OfferPackButton* button = nullptr;
  OfferPackButton* gears = nullptr;
  for (OfferPackButton* each : engine::Object::FindObjectsOfType<OfferPackButton>()) {
    if (each->_offerTypes.front() == OfferType::StarterPack) button = each;
    if (each->_offerTypes.front() == OfferType::GearPack1) gears = each;
  }
  ASSERT_NE(button, nullptr);
  ASSERT_NE(gears, nullptr);
  EXPECT_TRUE(gears->_lockedTabButtonController->LockForever()) << "the gear packs are switched off";
  EXPECT_FALSE(button->_lockedTabButtonController->LockForever());

  button->OnClicked();
  ASSERT_TRUE(Popup::TryGetActive(starter)) << "a press opens the popup at once, shown before or not";
  EXPECT_EQ(button->AssociatedPopup(), starter);
  starter->Close();
  Frame();
  EXPECT_FALSE(Popup::TryGetActive(starter));
}

TEST_F(OfferPopupsTest, OpeningATypeWithoutPopupIsAnErrorAndAStepForAPackNotOnOfferEndsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(EnterWithStarterPack());
  EXPECT_THROW(Offers().Open(OfferType::TroopOffer, {}), engine::ArgumentOutOfRange);
  OfferSequenceItem gears("OfferGearPack1", OfferType::GearPack1);
  gears.Initialize({});
  engine::Task<> done = gears.StartAsync();
  EXPECT_TRUE(done.IsCompletedSuccessfully()) << "switched off: nothing to show";
  GearsPackPopup* popup = nullptr;
  EXPECT_FALSE(Popup::TryGetActive(popup));
}

}  // namespace
