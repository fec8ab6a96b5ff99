// The deck tab: the slot row and the sorted grid, taps on cards and the
// action panel, equipping into a free slot or by replacement, the power line,
// stepping through deck and grid, the break button's rule, and the grid
// following the collection while the tab is hidden. Every change goes
// through the deck model and is saved.
#include <gtest/gtest.h>

#include "game/meta/collection/views/DeckTabTestSupport.h"
#include "game/meta/collection/views/GearUpgradePopups.h"
#include "game/core/localization/Localization.h"
#include "game/meta/menu/InfoPopupController.h"

namespace {

using namespace collection_test;
using Items::DeckScreen;
using Items::GearActionView;

// Calls the deck screen's tap and button handlers directly and checks the outcome in the deck
// model, the saved record and the views. A change reaches the model, the record and the unequipped
// list at once, while slot contents follow when the card's animation ends, so tests call Settle
// before reading them. Slots and the record name a gear by its inventory index, so the order in
// which a test owns its gears fixes the numbers it expects. Gears equipped directly on the deck
// are set up before the tab is opened.
class DeckScreenTest : public DeckTabTest {
 protected:
  // The panel's button of that name is shown.
  static bool Shows(const engine::Behaviour* button) { return button && button->GetGameObject().ActiveSelf(); }
  // "<label>: <value>" without its translated label.
  static std::string Tail(const std::string& line) { return line.substr(line.rfind(':')); }
  // Holds for gears that have a card on the screen; a missing one fails the expectation with the
  // item's name.
  Items::GearView* CardOf(DeckScreen& deck, const GearService::GearPtr& gear) {
    Items::GearView* view = deck.GetGearView(gear);
    EXPECT_TRUE(view) << "no card for " << gear->GearSettings->ID;
    return view;
  }
};

TEST_F(DeckScreenTest, OpeningShowsOneSlotPerDeckSlotAndTheRestSortedByRarityWithDummiesLast) {
  auto dummy = Own(ItemNames::GearDummy);
  auto common = Own(ItemNames::GearArrow);
  auto epic = Own(ItemNames::GearMissile);
  auto rare = Own(ItemNames::GearUZI);
  auto equipped = Own(ItemNames::GearSpartan);
  Deck().Equip(equipped);
  SetLevelCounter(0);  // three usable slots
  // Reloading makes the new slot count take effect, but it also replaces the gears. The pointers
  // above are the old ones from here on, which is why the checks below compare item names.
  gears->LoadGears();
  DeckScreen& deck = OpenTab();
  ASSERT_EQ(deck.Slots().size(), 8u);
  // Five gears were owned in the order dummy, arrow, missile, UZI, spartan, so the spartan has
  // index 4.
  EXPECT_EQ(deck.Slots()[0]->Content(), 4) << "the equipped gear's inventory index";
  // Three usable slots are the indices 0 to 2, so 2 is the last open one and 3 the first locked.
  EXPECT_FALSE(deck.Slots()[2]->IsLocked());
  EXPECT_TRUE(deck.Slots()[3]->IsLocked());
  EXPECT_EQ(Ids(deck.UnequipedGears()),
            (std::vector<ItemNames>{ItemNames::GearMissile, ItemNames::GearUZI, ItemNames::GearArrow, ItemNames::GearDummy}));
  EXPECT_EQ(deck.GetViews().size(), 4u);
  EXPECT_EQ(deck.GetViews()[0]->GearName(), ItemNames::GearMissile);
}

TEST_F(DeckScreenTest, ATapOpensThePanelOnTheCardAndTheSameTapClosesIt) {
  auto arrow = Own(ItemNames::GearArrow);
  auto bone = Own(ItemNames::GearBone);
  DeckScreen& deck = OpenTab();
  GearActionView& panel = *deck.ActionView();
  deck.OnGearSelected(*CardOf(deck, arrow), arrow);
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_EQ(deck.UpgradingGear, arrow);
  EXPECT_TRUE(Shows(panel.Add.Get()));
  EXPECT_FALSE(Shows(panel.Remove.Get()));
  EXPECT_EQ(panel.View->AssociatedGear(), arrow);
  // The panel does not close in between: a tap on another card moves it there, and just a second
  // tap on the same card closes it.
  deck.OnGearSelected(*CardOf(deck, bone), bone);
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_EQ(deck.SelectedGear(), bone) << "another card moves the panel";
  deck.OnGearSelected(*CardOf(deck, bone), bone);
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_EQ(deck.SelectedGear(), nullptr);
}

TEST_F(DeckScreenTest, AddEquipsIntoTheFirstFreeSlotSavesAndUpdatesThePowerLine) {
  auto arrow = Own(ItemNames::GearArrow);
  auto bone = Own(ItemNames::GearBone);
  DeckScreen& deck = OpenTab();
  deck.OnGearSelected(*CardOf(deck, arrow), arrow);
  deck.EquipGear(true);
  EXPECT_FALSE(deck.ActionView()->IsOpen());
  // Model, record and list are checked before Settle because they change right away; the slot
  // shows the card after its flight.
  EXPECT_TRUE(arrow->IsEquipped());
  EXPECT_EQ(Record().Decks[0].Slots[0], 0) << "saved as the gear's saved index";
  EXPECT_EQ(Ids(deck.UnequipedGears()), (std::vector<ItemNames>{ItemNames::GearBone}));
  Settle();
  EXPECT_EQ(deck.Slots()[0]->Content(), 0) << "the card has landed in the slot";
  EXPECT_FALSE(deck.IsAnimating());
  // A level-1 arrow is worth 100 power, and the other slots add nothing.
  EXPECT_EQ(Tail(deck._deckInfos->GetText()), ": 100");

  // Deck cards are tapped by slot index, not by card, and for an equipped gear the panel offers
  // Remove.
  deck.OnEquipedGearSelected(0);
  EXPECT_TRUE(Shows(deck.ActionView()->Remove.Get()));
  deck.UnequipGear();
  EXPECT_FALSE(arrow->IsEquipped());
  // An empty slot is saved as -1, as 0 is a valid index.
  EXPECT_EQ(Record().Decks[0].Slots[0], -1);
  EXPECT_EQ(Tail(deck._deckInfos->GetText()), ": 0");
  EXPECT_EQ(Ids(deck.UnequipedGears()), (std::vector<ItemNames>{ItemNames::GearArrow, ItemNames::GearBone}))
      << "back in its sorted place";
}

TEST_F(DeckScreenTest, AddWithAFullDeckWaitsForADeckCardAndSwapsWithIt) {
  std::vector<GearService::GearPtr> deckGears;
  // The arrows take the indices 0 to 7 and fill the deck, so the spartan owned next has index 8,
  // the number expected in slot 5 below.
  for (int i = 0; i < 8; ++i) Deck().Equip(deckGears.emplace_back(Own(ItemNames::GearArrow)));
  auto spartan = Own(ItemNames::GearSpartan, 1, 2);
  DeckScreen& deck = OpenTab();
  EXPECT_EQ(Tail(deck._deckInfos->GetText()), ": 800") << "eight arrows";
  deck.OnGearSelected(*CardOf(deck, spartan), spartan);
  // With no free slot, Add equips nothing yet: it enters a mode in which the next tap on a deck
  // card names the gear to give up.
  deck.EquipGear(true);
  EXPECT_TRUE(deck.IsSelectingGearToUnequip());
  EXPECT_TRUE(deck._replacer->ActiveSelf());
  EXPECT_FALSE(spartan->IsEquipped());

  // In this mode the tap swaps instead of opening the panel, and the replaced arrow goes to the
  // grid.
  deck.OnEquipedGearSelected(5);
  EXPECT_FALSE(deck.IsSelectingGearToUnequip());
  EXPECT_TRUE(spartan->IsEquipped());
  EXPECT_FALSE(deckGears[5]->IsEquipped());
  EXPECT_EQ(Record().Decks[0].Slots[5], 8);
  EXPECT_EQ(deck.UnequipedGears().size(), 1u);
  EXPECT_EQ(deck.UnequipedGears()[0], deckGears[5]);
  Settle();
  EXPECT_EQ(deck.Slots()[5]->Content(), 8);
  // 7 x 100 + 108 = 808.
  EXPECT_EQ(Tail(deck._deckInfos->GetText()), ": 808") << "seven arrows and the level-2 spartan (108)";

  deck.OnGearSelected(*CardOf(deck, deckGears[5]), deckGears[5]);
  deck.EquipGear(true);
  ASSERT_TRUE(deck.IsSelectingGearToUnequip());
  deck.OnClickOutside();
  EXPECT_FALSE(deck.IsSelectingGearToUnequip());
  EXPECT_EQ(deck.SelectedGear(), nullptr) << "an outside tap leaves the mode and forgets the gear";
  EXPECT_FALSE(deckGears[5]->IsEquipped());
}

TEST_F(DeckScreenTest, ADummyCannotBeAddedAndSaysItIsForTrainingOnly) {
  auto dummy = Own(ItemNames::GearDummy);
  DeckScreen& deck = OpenTab();
  deck.OnGearSelected(*CardOf(deck, dummy), dummy);
  EXPECT_EQ(deck.ActionView()->Add->State(), AccessState::Locked);
  EXPECT_EQ(deck.ActionView()->Upgrade->State(), AccessState::Locked);
  // Called directly, past the locked Add button, so the refusal and its message are shown to come
  // from EquipGear itself.
  deck.EquipGear(false);
  Frame();
  auto* info = Active<InfoPopupController>();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->displayText->GetText(), Orvane::Distribution::Localization::GetTranslation("l_training_only"));
  EXPECT_FALSE(dummy->IsEquipped());
}

TEST_F(DeckScreenTest, ChangingTheSortClosesThePanelFirst) {
  auto arrow = Own(ItemNames::GearArrow);
  auto missile = Own(ItemNames::GearMissile);
  DeckScreen& deck = OpenTab();
  deck.OnGearSelected(*CardOf(deck, arrow), arrow);
  deck.OnSortingSettingChanged(Items::SortBehaviour::Rarity, false, true);
  EXPECT_FALSE(deck.ActionView()->IsOpen());
  // This setting puts the common arrow before the epic missile, the reverse of the order the tab
  // opens with. The list has its new order at once, while the cards are still moving.
  EXPECT_EQ(Ids(deck.UnequipedGears()), (std::vector<ItemNames>{ItemNames::GearArrow, ItemNames::GearMissile}));
  EXPECT_TRUE(deck.IsAnimating()) << "taps wait for the animated re-sort";
  Settle();
  EXPECT_FALSE(deck.IsAnimating());
}

TEST_F(DeckScreenTest, NextAndPreviousWalkTheFilledSlotsThenTheGrid) {
  auto g0 = Own(ItemNames::GearArrow);
  auto g2 = Own(ItemNames::GearBone);
  auto a = Own(ItemNames::GearMissile);  // epic: first in the grid
  auto b = Own(ItemNames::GearRock);
  // Swap names the slot, where Equip takes the first free one. Slot 1 is left empty to show that
  // the walk skips it.
  Deck().Swap(g0, 0);
  Deck().Swap(g2, 2);
  DeckScreen& deck = OpenTab();
  ASSERT_EQ(deck.UnequipedGears(), (std::vector<GearService::GearPtr>{a, b}));
  struct Case {
    GearService::GearPtr from;
    int32_t step;
    GearService::GearPtr to;
  };
  // The walk is the ring g0, g2, a, b. One step past b wraps to g0, and one step back from g0
  // wraps to b.
  const Case cases[] = {{g2, 1, a}, {b, 1, g0}, {a, -1, g2}, {g0, 1, g2}, {g0, -1, b}};
  for (const Case& c : cases) {
    auto [gear, view] = deck.GetNextGear(c.from, c.step);
    EXPECT_EQ(gear, c.to) << c.from->GearSettings->ID << " " << c.step;
    EXPECT_TRUE(view);
  }
}

TEST_F(DeckScreenTest, BreakShowsOnlyInGxpModeForASpareUnequippedGear) {
  RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = true;
  auto equipped = Own(ItemNames::GearArrow);
  auto spare = Own(ItemNames::GearBone);
  Deck().Equip(equipped);
  DeckScreen& deck = OpenTab();
  struct Case {
    bool gxp;
    GearService::GearPtr gear;
    bool shown;
  };
  // Seven empty slots and one unequipped gear: it could still go in the deck.
  const Case cases[] = {{true, spare, false}, {true, equipped, false}, {false, spare, false}};
  for (const Case& c : cases) {
    RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = c.gxp;
    // Clears the selection first, because choosing the gear that is already selected would close
    // the panel instead of opening it.
    deck.OnClickOutside();
    // The equipped gear has no card in the grid, so the first card stands in as the view; the
    // expected button depends on the gear passed.
    deck.OnGearSelected(*deck.GetViews()[0], c.gear);
    EXPECT_EQ(Shows(deck.ActionView()->Break.Get()), c.shown) << c.gxp << " " << c.gear->GearSettings->ID;
    deck.OnClickOutside();
  }
  RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = true;
  // The bone and seven rocks make eight unequipped gears for seven empty slots, one more than the
  // deck could take.
  for (int i = 0; i < 7; ++i) Own(ItemNames::GearRock);  // more unequipped gears than empty slots
  deck.OnGearSelected(*deck.GetViews()[0], spare);
  EXPECT_TRUE(Shows(deck.ActionView()->Break.Get()));
}

TEST_F(DeckScreenTest, BreakingAGearTurnsItIntoGxpAndTakesItOffTheGrid) {
  RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = true;
  // A full deck has no empty slot, so a single unequipped gear is already surplus and can be
  // broken.
  for (int i = 0; i < 8; ++i) Deck().Equip(Own(ItemNames::GearArrow));
  auto spare = Own(ItemNames::GearBone);
  DeckScreen& deck = OpenTab();
  deck.OnGearSelected(*CardOf(deck, spare), spare);
  ASSERT_TRUE(Shows(deck.ActionView()->Break.Get()));
  // Opens the confirmation popup; the gear is broken by the popup's own Break below.
  deck.BreakGear(true);
  Frame();
  auto* popup = Active<Items::BreakGearPopup>();
  ASSERT_TRUE(popup);
  EXPECT_FALSE(tab->_currenciesRoot->ActiveSelf()) << "the currencies hide behind the popup";
  // Read before the break, while the gear is still in the collection. The check compares it with
  // the whole balance, so it relies on Gxp starting at zero.
  const double refund = gears->UpgradeSystem().GetGxpBreakAmount(*spare);
  popup->Break();
  Frame();
  EXPECT_EQ(currencies->GetBalance(ItemNames::Gxp), refund);
  EXPECT_EQ(gears->Inventory().IndexOf(spare), -1);
  EXPECT_TRUE(deck.UnequipedGears().empty());
  EXPECT_FALSE(deck.ActionView()->IsOpen());
  EXPECT_TRUE(tab->_currenciesRoot->ActiveSelf());
}

TEST_F(DeckScreenTest, GearsRemovedWhileTheTabIsHiddenAreGoneAtTheNextOpening) {
  auto arrow = Own(ItemNames::GearArrow);
  auto bone = Own(ItemNames::GearBone);
  auto equipped = Own(ItemNames::GearRock);
  Deck().Equip(equipped);
  OpenTab();
  CloseTab();
  // The gears were arrow 0, bone 1, rock 2. Without the arrow the rock moves down to 1, and the
  // missile added next becomes 2.
  gears->Remove(std::vector<GearService::GearPtr>{arrow});
  Own(ItemNames::GearMissile);
  DeckScreen& deck = OpenTab();
  EXPECT_EQ(Ids(deck.UnequipedGears()), (std::vector<ItemNames>{ItemNames::GearMissile, ItemNames::GearBone}));
  EXPECT_EQ(deck.Slots()[0]->Content(), gears->Inventory().IndexOf(equipped)) << "the slot follows the shifted index";
  // Counts the owned gears, equipped or not: bone, rock and missile.
  EXPECT_EQ(Tail(deck._deckCount->GetText()), ": 3");
}

TEST_F(DeckScreenTest, AReloadedCollectionIsFollowedAtTheNextOpening) {
  auto arrow = Own(ItemNames::GearArrow);
  OpenTab();
  CloseTab();
  gears->LoadGears();  // before a scene: new gears, a new deck builder
  DeckScreen& deck = OpenTab();
  ASSERT_EQ(deck.UnequipedGears().size(), 1u);
  // The arrow above belongs to the collection before the reload, so the gear to tap is taken from
  // the screen.
  GearService::GearPtr reloaded = deck.UnequipedGears()[0];
  deck.OnGearSelected(*CardOf(deck, reloaded), reloaded);
  deck.EquipGear(true);
  EXPECT_TRUE(deck.UnequipedGears().empty()) << "the new deck builder's equip reached the screen";
}

}  // namespace
