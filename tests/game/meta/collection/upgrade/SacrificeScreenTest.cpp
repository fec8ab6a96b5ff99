// The sacrifice front end opened from the deck tab: the grid's locks, the
// automatic selection and its price, selecting and unselecting, the question
// before valuable gears are fed, the rank-up's requirement, and feeding that
// saves the gear and returns to the deck.
#include <gtest/gtest.h>

#include "game/core/localization/Localization.h"
#include "game/meta/collection/upgrade/UpgradeScreen.h"
#include "game/meta/collection/views/DeckTabTestSupport.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/meta/menu/InfoPopupController.h"

namespace {

using namespace collection_test;
using Items::UI::LevelupModule;
using Items::UI::UpgradeScreen;
using Orvane::Distribution::Localization::GetTranslation;

class SacrificeScreenTest : public DeckTabTest {
 protected:
  // One rank whose levels cost 100, 200, 400 and 800 up to its maximum of 5; every gear sacrifices for 600.
  void BeforeBoot() override { SetTable({5}); }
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
  // Fills every deck slot with gears the grid must leave alone.
  void FillDeck() {
    while (Deck().HasFreeSlot()) Deck().Equip(Own(ItemNames::GearRock));
  }
  UpgradeScreen& Upgrade(const GearService::GearPtr& gear) {
    Items::DeckScreen& deck = OpenTab();
    deck.OnClickOutside();
    Items::GearView* card = gear->IsEquipped() ? nullptr : deck.GetGearView(gear);
    if (card) deck.OnGearSelected(*card, gear);
    EXPECT_EQ(deck.SelectedGear(), gear);
    deck.OpenUpgradePopup(true);
    Frame();
    UpgradeScreen* screen = nullptr;
    EXPECT_TRUE(tab->SubScreens()->TryGetScreen(screen));
    EXPECT_TRUE(tab->SubScreens()->IsScreenOpened<UpgradeScreen>());
    return *screen;
  }
  Items::GearView& CardOf(LevelupModule& module, const GearService::GearPtr& gear) {
    for (const ScrollElement& element : module._scrollGrid->ScrollElements())
      if (element.Index < static_cast<int32_t>(module.Gears().size()) && module.Gears()[element.Index] == gear)
        return *element.Rect->GetGameObject().GetComponent<Items::GearView>();
    throw std::runtime_error("no card for the gear");
  }
  LevelupModule& Levelup(UpgradeScreen& screen) { return *screen.GetModule<LevelupModule>(); }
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
  EXPECT_EQ(currencies->GetBalance(ItemNames::BlueCoins), 1e6 - 300);
  EXPECT_TRUE(tab->SubScreens()->IsScreenOpened<Items::DeckScreen>());
}

class RankupScreenTest : public SacrificeScreenTest {
 protected:
  void BeforeBoot() override { SetTable({5, 5}); }
};

TEST_F(RankupScreenTest, TheRankUpWaitsForTheMaximumLevel) {
  FillDeck();
  auto gear = Own(ItemNames::GearArrow, 1, 3);
  UpgradeScreen& screen = Upgrade(gear);
  auto& rankup = *screen.GetModule<Items::UI::RankupModule>();
  screen.ActivateModule(&rankup);
  EXPECT_TRUE(rankup._purchaseRankup->ForceBlockPurchase());
  EXPECT_TRUE(rankup._levelRequirementText->GetGameObject().ActiveSelf());
  EXPECT_NE(rankup._levelRequirementText->GetText().find('5'), std::string::npos);
}

}  // namespace
