// The sacrifice front end opened from the deck tab: the grid's locks, the
// automatic selection and its price, selecting and unselecting, the question
// before valuable gears are fed, the rank-up's requirement, and feeding that
// saves the gear and returns to the deck.
#include <gtest/gtest.h>

#include "game/core/localization/Localization.h"
#include "game/meta/collection/upgrade/UpgradeAnimationPopups.h"
#include "game/meta/collection/upgrade/UpgradeResultPopups.h"
#include "game/meta/collection/upgrade/UpgradeScreen.h"
#include "game/meta/collection/views/DeckTabTestSupport.h"
#include "game/meta/collection/views/XpBar.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/meta/menu/InfoPopupController.h"

namespace {

using namespace collection_test;
using Items::UI::LevelupModule;
using Items::UI::UpgradeScreen;
using Orvane::Distribution::Localization::GetTranslation;

// Drives the upgrade screens and popups through a booted deck tab. Each fixture puts its rank
// table into settings in BeforeBoot, so the rules are built on it. The sacrifice tests open the
// screen with Upgrade, select food in its LevelupModule and read the lock, total and price; the
// later fixtures open the result and animation popups directly and feed them made-up before and
// after states. Screens and popups open, close and animate over frames, so the tests step Frame or
// Frames before looking at the outcome.
class SacrificeScreenTest : public DeckTabTest {
 protected:
  // One rank whose levels cost 100, 200, 400 and 800 up to its maximum of 5; every gear sacrifices for 600.
  void BeforeBoot() override { SetTable({5}); }
  // Varies the rank lengths only. The bonus factor of 1 keeps each sacrifice at exactly 600, and a
  // LevelupPrice of 0.5 makes the coin price half the experience fed: 600 costs 300 coins.
  void SetTable(std::vector<int16_t> ranks) {
    settings.Infos = Table(Rarity(std::move(ranks), 100, 1000, 100, 800, 600), 1);
    for (UpgradeInfos& rarity : settings.Infos.RarityUpgradeInfos)
      for (RankUpgradeInfos& rank : rarity.RankInfos) rank.LevelupPrice = 0.5f;
  }
  // Raises the balance to `amount`.
  void SetCoins(double amount) {
    Items::Currency& coins = currencies->GetCurrency(ItemNames::BlueCoins);
    coins.Add(amount - coins.Amount());
  }
};

TEST_F(SacrificeScreenTest, AutoSelectionTakesTheGearThatReachesTheMaximumAndStopsAtTheFirstUnaffordable) {
  auto gear = Own(ItemNames::GearArrow);
  std::vector<GearService::GearPtr> commons;
  for (ItemNames id : {ItemNames::GearBone, ItemNames::GearKnife, ItemNames::GearTorch, ItemNames::GearShovel})
    commons.push_back(Own(id));
  FillDeck();
  struct Case {
    double coins;
    size_t taken;
    double totalExp;
    double price;
  };
  // 1800 crosses the 1500 to the maximum; 900 coins is past 850.
  const Case cases[] = {{850, 2, 1200, 600}, {1e6, 3, 1800, 900}};  // balances only grow here
  // Each gear adds 600 experience and 300 coins. With 850 coins the third would bring the price to
  // 900, so two are taken; with plenty of coins the third carries the total past the maximum and
  // the fourth stays. Nothing is bought, so the gear is still at level 1 for the second case.
  for (const Case& c : cases) {
    SetCoins(c.coins);
    UpgradeScreen& screen = Upgrade(gear);
    LevelupModule& module = Levelup(screen);
    ASSERT_EQ(module.Lock(), LevelupModule::LockReason::None);
    module.AutoSelect();
    EXPECT_EQ(module.SelectedGears().size(), c.taken) << c.coins;
    EXPECT_EQ(module.TotalExp(), c.totalExp);
    const auto* price = dynamic_cast<const CurrencyTransaction*>(module.CurrentTransaction());
    ASSERT_TRUE(price);
    EXPECT_EQ(price->Currency().Id, ItemNames::BlueCoins);
    EXPECT_EQ(price->Amount(), c.price);
    screen.CloseScreen();
    Frame();
  }
}

TEST_F(SacrificeScreenTest, SelectingAndUnselectingReturnsTheTotalThePreviewAndThePrice) {
  auto gear = Own(ItemNames::GearArrow);
  auto food = Own(ItemNames::GearBone);
  FillDeck();
  SetCoins(1e6);
  UpgradeScreen& screen = Upgrade(gear);
  LevelupModule& module = Levelup(screen);
  Items::GearView& card = CardOf(module, food);
  // The same call selects and unselects. 600 pays for levels 2 and 3 and leaves 300, short of the
  // 400 for level 4.
  module.OnGearSelected(food, card);
  EXPECT_EQ(module.TotalExp(), 600);
  EXPECT_EQ(screen._preview->PreviewLevel(), 3);
  EXPECT_FALSE(module._purchaseButton->ForceBlockPurchase());
  module.OnGearSelected(food, card);
  EXPECT_EQ(module.TotalExp(), 0);
  EXPECT_EQ(screen._preview->PreviewLevel(), 1);
  EXPECT_TRUE(module._purchaseButton->ForceBlockPurchase()) << "nothing selected: nothing to buy";
}

TEST_F(SacrificeScreenTest, TooFewSpareGearsForTheEmptySlotsLockTheGridUnlessRestrictionsAreIgnored) {
  SetLevelCounter(1);  // four usable slots
  gears->LoadGears();
  auto gear = Own(ItemNames::GearArrow);
  // Two of the four slots are filled and two stay empty, so the spare gears are needed there
  // before they can be fed.
  Deck().Equip(Own(ItemNames::GearRock));
  Deck().Equip(Own(ItemNames::GearRock));
  auto spare = Own(ItemNames::GearBone);
  Own(ItemNames::GearKnife);
  Own(ItemNames::GearDummy);  // dummies never fill a deck
  UpgradeScreen& screen = Upgrade(gear);
  EXPECT_EQ(Levelup(screen).Lock(), LevelupModule::LockReason::NotEnoughGearInDeck);
  Frame();
  EXPECT_TRUE(Active<Items::UI::CannotSacrificePopup>()) << "the popup opens on activation";
  EXPECT_EQ(Levelup(screen).StatusOf(spare), LevelupModule::GearStatus::Locked);
  screen.CloseScreen();
  Frame();

  // The inventory is the same as before, so the flag alone accounts for the open grid.
  gears->IgnoreDeckUpgradeRestrictions = true;
  UpgradeScreen& again = Upgrade(gear);
  EXPECT_EQ(Levelup(again).Lock(), LevelupModule::LockReason::None);
}

TEST_F(SacrificeScreenTest, AGearAtItsMaximumLocksTheGridAndSaysItHasEnough) {
  auto gear = Own(ItemNames::GearArrow, 1, 5);
  auto food = Own(ItemNames::GearBone);
  FillDeck();
  UpgradeScreen& screen = Upgrade(gear);
  LevelupModule& module = Levelup(screen);
  EXPECT_EQ(module.Lock(), LevelupModule::LockReason::MaxLevel);
  // A tap on a card in the locked grid explains the lock in a popup and selects nothing;
  // AutoSelect respects the same lock.
  module.OnGearSelected(food, CardOf(module, food));
  Frame();
  auto* info = Active<InfoPopupController>();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->displayText->GetText(), GetTranslation("l_gear_has_enough_xp"));
  module.AutoSelect();
  EXPECT_TRUE(module.SelectedGears().empty());
}

TEST_F(SacrificeScreenTest, ValuableGearsAskFirstAndDummiesNever) {
  struct Case {
    ItemNames id;
    int32_t rank;
    bool ask;
  };
  // Bone marks the boundary: rank 4 asks, rank 3 does not. A dummy of rank 4 is exempt, and the
  // epic asks even at rank 1, so rank alone does not decide.
  const Case cases[] = {{ItemNames::GearBone, 4, true},
                        {ItemNames::GearBone, 3, false},
                        {ItemNames::GearDummy, 4, false},
                        {ItemNames::GearMissile, 1, true},  // an epic: four stars
                        {ItemNames::GearUZI, 1, false}};
  for (const Case& c : cases) {
    auto gear = std::make_shared<Gear>(Definition(c.id), nullptr);
    gear->Data->Rank = static_cast<int16_t>(c.rank);
    EXPECT_EQ(Items::UI::LevelupPurchaseButton::NeedsConfirmation({gear}), c.ask)
        << static_cast<int>(c.id) << " rank " << c.rank;
  }
}

TEST_F(SacrificeScreenTest, BuyingFeedsTheSelectionSavesAndReturnsToTheDeck) {
  auto gear = Own(ItemNames::GearArrow);
  auto food = Own(ItemNames::GearBone);
  FillDeck();
  SetCoins(1e6);
  UpgradeScreen& screen = Upgrade(gear);
  LevelupModule& module = Levelup(screen);
  module.OnGearSelected(food, CardOf(module, food));
  module._purchaseButton->Purchase();
  Frames(3);
  EXPECT_EQ(gear->Level(), 3);
  EXPECT_EQ(gears->Inventory().IndexOf(food), -1) << "the fed gear is gone";
  EXPECT_EQ(Record().Gears.size(), static_cast<size_t>(gears->Inventory().Count()));
  // The 600 experience fed cost half as many coins.
  EXPECT_EQ(currencies->GetBalance(ItemNames::BlueCoins), 1e6 - 300);
  auto* animation = Active<Items::GearLevelupAnimationPopup>();
  ASSERT_TRUE(animation) << "the animation comes first";
  EXPECT_FALSE(Active<Items::GearLevelupPopup>()) << "the result waits for it";
  // The popups come one after the other: skipping the animation opens the result, and only closing
  // the result closes the upgrade screen and brings back the deck.
  animation->Skip();
  Frames(2);
  auto* result = Active<Items::GearLevelupPopup>();
  ASSERT_TRUE(result) << "the result follows the skipped animation";
  EXPECT_EQ(result->_view->XpBar->PendingXP->GetText(), "(+600)");
  EXPECT_TRUE(tab->SubScreens()->IsScreenOpened<UpgradeScreen>()) << "the screen waits under the result";
  result->Close();
  Frame();
  EXPECT_TRUE(tab->SubScreens()->IsScreenOpened<Items::DeckScreen>());
}

class RankupScreenTest : public SacrificeScreenTest {
 protected:
  // A second rank is needed here, since with a single one there would be no rank-up to wait for.
  void BeforeBoot() override { SetTable({5, 5}); }
};

TEST_F(RankupScreenTest, TheRankUpWaitsForTheMaximumLevel) {
  FillDeck();
  auto gear = Own(ItemNames::GearArrow, 1, 3);
  UpgradeScreen& screen = Upgrade(gear);
  auto& rankup = *screen.GetModule<Items::UI::RankupModule>();
  screen.ActivateModule(&rankup);
  EXPECT_TRUE(rankup._purchaseRankup->ForceBlockPurchase());
  EXPECT_TRUE(rankup._requirement._levelRequirementText->GetGameObject().ActiveSelf());
  // Looks for the required level alone, so the wording of the translation is free to change.
  EXPECT_NE(rankup._requirement._levelRequirementText->GetText().find('5'), std::string::npos);
}

}  // namespace

namespace {

class ResultPopupsTest : public DeckTabTest {
 protected:
  void BeforeBoot() override { settings.Infos = Table(Rarity({10, 10, 10, 10})); }
  template <class P>
  P& Open() {
    P* popup = Popup::New<P>().Build();
    EXPECT_TRUE(popup);
    return *popup;
  }
  // Counts the stars showing the filled sprite; an empty entry in Stars is passed over.
  static size_t Filled(const Items::GearView& card) {
    size_t filled = 0;
    for (const auto& star : card.Stars)
      if (star && star->GetComponent<engine::Image>()->sprite == "Icons/Star") ++filled;
    return filled;
  }
};

TEST_F(ResultPopupsTest, TheLevelUpShowsTheLevelsGainedAndTheExperienceFedRoundedHalfToEven) {
  auto gear = Own(ItemNames::GearArrow, 1, 3);
  // A copy of the record, so lowering its level leaves the gear at 3 and the popup sees a gain of
  // 3 - 1 levels.
  GearSerializer before = *gear->Data;
  before.Level = 1;
  struct Case {
    double fed;
    bool max;
    const char* pending;
  };
  // The two halves go to the even neighbour, 346 and 344, where rounding half up would give 345
  // for the second. The maximum is passed in and not worked out: the gear is at level 3 of 10, yet
  // the last case has to show a full bar.
  const Case cases[] = {{345.5, false, "(+346)"}, {344.5, false, "(+344)"}, {1000, true, "(+1K)"}};
  for (const Case& c : cases) {
    auto& popup = Open<Items::GearLevelupPopup>();
    popup.Initialize(gear, before, c.fed, c.max);
    Items::XpBar& bar = *popup._view->XpBar;
    EXPECT_EQ(bar.PendingXP->GetText(), c.pending);
    EXPECT_EQ(popup._maxLevelNotif->ActiveSelf(), c.max);
    EXPECT_NE(popup._view->Level->_modifierTxt->GetText().find("+2"), std::string::npos) << "two levels gained";
    if (c.max) {
      EXPECT_EQ(bar.Xp->GetText(), GetTranslation("l_max_level"));
      EXPECT_FLOAT_EQ(bar.Fillamount(), 1);
    }
    popup.Close();
    Frame();
  }
}

TEST_F(ResultPopupsTest, TheRankUpLightsTheStarJustGainedAfterASecond) {
  auto gear = Own(ItemNames::GearArrow, 3, 1);
  GearSerializer before = *gear->Data;
  before.Rank = 2;
  auto& popup = Open<Items::GearRankupPopup>();
  popup.Initialize(gear, before);
  EXPECT_EQ(Filled(*popup._view), 2u);
  EXPECT_EQ(popup._view->Stars.size(), 4u);
  // The second ends between frame 55 and frame 65, so the star is absent at the first check and
  // there at the next. Index 2 is the third star, the one that rank 3 adds to the two already lit.
  Frames(55);
  EXPECT_EQ(popup.NewStar(), nullptr);
  Frames(10);
  ASSERT_TRUE(popup.NewStar());
  EXPECT_EQ(popup.NewStar()->GetTransform().Parent(), &popup._view->Stars[2]->GetTransform());
  EXPECT_GT(popup.NewStar()->GetTransform().LocalScale().x, 1);
  Frames(20);
  EXPECT_FLOAT_EQ(popup.NewStar()->GetTransform().LocalScale().x, 1) << "shrunk into place within 0.25 s";
}

}  // namespace

namespace {

class AnimationPopupsTest : public DeckTabTest {
 protected:
  void BeforeBoot() override { settings.Infos = Table(Rarity({5}, 100, 1000, 100, 800, 600), 1); }
};

TEST_F(AnimationPopupsTest, AtMostTenFedGearsFlyEachWithItsShareAndTheLiveLevelStopsAtTheMaximum) {
  auto gear = Own(ItemNames::GearArrow);
  GearSerializer before = *gear->Data;
  std::vector<GearService::GearPtr> fed;
  for (int i = 0; i < 14; ++i) fed.push_back(Own(ItemNames::GearBone));
  auto* popup = Popup::New<Items::GearLevelupAnimationPopup>().Build();
  ASSERT_TRUE(popup);
  // Fourteen gears bring 8400 but only ten cards fly, so each carries 840 and none of the
  // experience is lost. That is far more than the 1500 the gear can use.
  popup->Initialize(gear, before, 14 * 600, fed);
  EXPECT_FLOAT_EQ(popup->ExpPerSacrifice(), 840) << "a tenth of what was fed";
  EXPECT_FALSE(popup->Landed());
  // The figures as it closes: a closed popup goes at the frame's end.
  engine::Ref<Items::GearLevelupAnimationPopup> open = popup;
  size_t launched = 0, launchedWhenLanded = 0;
  int32_t shownLevel = 0;
  bool landed = false;
  // The figures are copied on each pass while the popup is open, because it cannot be asked once
  // it has closed. The last copy before closing is what the checks below read.
  ASSERT_TRUE(RunUntil([&] {
    if (!open || !open->IsOpen()) return true;
    launched = open->Launched();
    shownLevel = open->Shown().Level;
    // Caught once, at the first pass that reports Landed, to show that no card was launched later
    // or still in the air.
    if (!landed && open->Landed()) {
      landed = true;
      launchedWhenLanded = launched;
      EXPECT_EQ(open->Flying(), 0);
    }
    return false;
  }, 900));
  EXPECT_EQ(launched, 10u);
  EXPECT_EQ(shownLevel, 5) << "never past the rank's maximum";
  EXPECT_TRUE(landed) << "the card stands alone before it charges up and the popup closes";
  EXPECT_EQ(launchedWhenLanded, 10u) << "landed only once the last card has arrived";
}

TEST_F(AnimationPopupsTest, NoFedGearsMeansNothingFliesAndTheCardStillChargesUp) {
  auto gear = Own(ItemNames::GearArrow);
  auto* popup = Popup::New<Items::GearLevelupAnimationPopup>().Build();
  ASSERT_TRUE(popup);
  popup->Initialize(gear, *gear->Data, 0, {});
  // With no cards to share between, the result has to be 0; a plain 0 / 0 in floating point would
  // be NaN and fail this comparison.
  EXPECT_EQ(popup->ExpPerSacrifice(), 0);
  engine::Ref<Items::GearLevelupAnimationPopup> open = popup;
  size_t launched = 0;
  // The popup must also close by itself, although no card ever lands to move it on.
  EXPECT_TRUE(RunUntil([&] {
    if (!open || !open->IsOpen()) return true;
    launched = open->Launched();
    return false;
  }, 120));
  EXPECT_EQ(launched, 0u);
}

}  // namespace
