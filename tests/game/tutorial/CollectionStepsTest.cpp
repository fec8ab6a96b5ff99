// Tutorial steps that prepare the player's gear collection and move the deck
// screen: grants, equips, minimum collections, scrolls, a finger on a card,
// and the newest slot's unlock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/data/tutorial/TutorialHelpers.h"
#include "game/tutorial/TutorialSelectors.h"
#include "game/tutorial/steps/CollectionSteps.h"
#include "game/tutorial/steps/DeckScreenSteps.h"
#include "support/GearStepsFixture.h"
#include "support/TutorialFakes.h"

namespace {

using tutorial_testing::GearStepsTest;

// Hands back the inventory's first unequipped gears and remembers how many were asked for.
class FirstGearsCurator final : public IDeckCurator {
 public:
  // The curator keeps a reference to the caller's vector, so that vector has to outlive it. The
  // reference also lets the const GetGears record its calls, since constness does not reach
  // through a reference member.
  explicit FirstGearsCurator(std::vector<int32_t>& asked) : _asked(asked) {}
  std::vector<GearPtr> GetGears(int32_t count) const override {
    _asked.push_back(count);
    std::vector<GearPtr> chosen;
    // Gears come out in inventory order, and the size check stops the picking at `count`, so a
    // count of zero or less gives an empty result.
    for (const GearPtr& gear : BaseGameContext::Get<GearService>()->Inventory())
      if (!gear->IsEquipped() && static_cast<int32_t>(chosen.size()) < count) chosen.push_back(gear);
    return chosen;
  }

 private:
  std::vector<int32_t>& _asked;
};

TEST_F(GearStepsTest, AddedGearsCountTheUnequippedCopiesAlreadyOwnedUnlessToldNot) {
  struct Case {
    int32_t unequipped;
    int32_t equipped;
    bool skipIfAlreadyExists;
    int32_t granted;
  };
  // The step tops up to 3 arrows. With 2 loose copies it grants 1, and with 4 it grants none and
  // removes none. Two equipped copies do not count, so 3 more arrive and 5 are owned. With the
  // check switched off, 2 loose copies still get the full 3.
  for (const Case& c : {Case{2, 0, true, 1}, Case{3, 0, true, 0}, Case{4, 0, true, 0}, Case{0, 2, true, 3},
                        Case{2, 0, false, 3}}) {
    SCOPED_TRACE(testing::Message() << c.unequipped << " unequipped, " << c.equipped << " equipped");
    // The gears left from the previous case are copied into a separate vector first, so the list
    // given to Remove does not change while the inventory shrinks.
    const std::vector<GearService::GearPtr> owned(gears->Inventory().begin(), gears->Inventory().end());
    gears->Remove(owned);
    for (int32_t i = 0; i < c.unequipped + c.equipped; ++i) {
      auto gear = Own(ItemNames::GearArrow);
      // The first `unequipped` copies stay loose and the rest go into the deck.
      if (i >= c.unequipped) gears->Deckbuilding().Equip(gear);
    }
    AddGearsToInventory step;
    step._gearsToAdd = {{ItemNames::GearArrow, 3}};
    step._skipIfAlreadyExists = c.skipIfAlreadyExists;
    ASSERT_TRUE(Run(step));
    EXPECT_EQ(Owned(ItemNames::GearArrow), c.unequipped + c.equipped + c.granted);
  }
}

TEST_F(GearStepsTest, AddAndEquipTakesAnOwnedCopyFirstAndAFullDeckKeepsAtMostOneNewGear) {
  gears->Deckbuilding().Equip(Own(ItemNames::GearArrow));
  auto spare = Own(ItemNames::GearArrow);
  AddAndEquipGears step;
  // The target of 3 counts copies in the deck: one is there already, the spare fills the second
  // place, and one new arrow is granted for the third, which leaves 3 owned.
  step._gearsToEquip = {{ItemNames::GearArrow, 3}};
  ASSERT_TRUE(Run(step));
  EXPECT_TRUE(spare->IsEquipped());
  EXPECT_EQ(InDeck(ItemNames::GearArrow), 3);
  EXPECT_EQ(Owned(ItemNames::GearArrow), 3) << "one new gear, level 1 and rank 1";

  while (gears->Deckbuilding().HasFreeSlot()) gears->Deckbuilding().Equip(Own(ItemNames::GearStone));
  // With no free slot the step still completes. Of the 2 cacti asked for, 1 is granted and stays
  // in the inventory unequipped.
  step._gearsToEquip = {{ItemNames::GearCactus, 2}};
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(Owned(ItemNames::GearCactus), 1);
  EXPECT_EQ(InDeck(ItemNames::GearCactus), 0);
  const auto cactus = std::find_if(gears->Inventory().begin(), gears->Inventory().end(),
                                   [](const auto& gear) { return gear->Id() == ItemNames::GearCactus; });
  EXPECT_EQ(std::pair((*cactus)->Level(), (*cactus)->Rank()), std::pair(1, 1));
}

TEST_F(GearStepsTest, ClearingTheInventoryEmptiesTheSavedDeckAndCollectionOnlyInsideTheFirstTutorials) {
  gears->Deckbuilding().Equip(Own(ItemNames::GearArrow));
  Own(ItemNames::GearCactus);
  // The threshold itself already counts as past the first tutorials: at exactly this level the
  // step completes, logs a warning and removes nothing.
  SetLevelCounter(TutorialHelpers::LEVEL_REQUIRED_TO_COMPLETE_MAINTUTORIAL);
  ClearAllInventory step;
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(gears->Inventory().Count(), 2) << "an established player's collection stays";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ClearAllInventory"));

  SetLevelCounter(1);
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(gears->Inventory().Count(), 0);
  EXPECT_TRUE(Record().Gears.empty());
  // Slots are checked in the saved record, not just in the live deck. A negative entry means
  // empty, so an entry of 0 would count as a gear left behind.
  for (const DeckData& deck : Record().Decks)
    EXPECT_TRUE(std::all_of(deck.Slots.begin(), deck.Slots.end(), [](int32_t entry) { return entry < 0; }));
}

TEST_F(GearStepsTest, EquipNGearsAsksTheCuratorForNoMoreThanTheEmptySlots) {
  while (gears->Deckbuilding().GetEmptySlotAmount() > 1) gears->Deckbuilding().Equip(Own(ItemNames::GearStone));
  auto arrow = Own(ItemNames::GearArrow);
  // Declared before the step that will own the curator, so it is destroyed after the curator that
  // refers to it.
  std::vector<int32_t> asked;
  EquipNGears step;
  step._numberOfGearsToEquip = 3;
  step._curator = std::make_unique<FirstGearsCurator>(asked);
  // Added after the arrow, so it comes later in inventory order. Three gears are wanted but one
  // slot is free, so the curator is asked for 1 and picks the arrow, leaving the cactus loose.
  Own(ItemNames::GearCactus);
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(asked, std::vector<int32_t>{1});
  EXPECT_TRUE(arrow->IsEquipped());
  EXPECT_EQ(InDeck(ItemNames::GearCactus), 0);
}

TEST_F(GearStepsTest, UnequippingAllGearsTouchesOnlyTheDeckInMemory) {
  auto arrow = Own(ItemNames::GearArrow);
  gears->Deckbuilding().Equip(arrow);
  // This is a copy by value. A reference to the record would compare equal to itself below even if
  // the step had written to it.
  const std::vector<DeckData> saved = Record().Decks;
  UnequipAllGears step;
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(InDeck(ItemNames::GearArrow), 0);
  EXPECT_FALSE(arrow->IsEquipped());
  EXPECT_EQ(Record().Decks, saved);
}

TEST_F(GearStepsTest, EnsuredGearsGrantOnlyWhatIsMissing) {
  Own(ItemNames::GearCactus);
  EnsureSpecificGearsInInventory specific;
  // The arrow is listed twice but granted once, because the step looks at whether a name is owned
  // and not at how often it is listed. The cactus is owned, so it gets no second copy.
  specific._targetGearNames = {ItemNames::GearArrow, ItemNames::GearArrow, ItemNames::GearCactus};
  ASSERT_TRUE(Run(specific));
  EXPECT_EQ(Owned(ItemNames::GearArrow), 1);
  EXPECT_EQ(Owned(ItemNames::GearCactus), 1);

  // Six gears that count, behind two dummies: the copies follow the inventory's order.
  const std::vector<GearService::GearPtr> owned(gears->Inventory().begin(), gears->Inventory().end());
  gears->Remove(owned);
  EnsureNGearsInInventory minimum;
  // With no gear to copy from, the step still completes and reports the empty inventory as a
  // warning.
  ASSERT_TRUE(Run(minimum));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the inventory is empty"));
  Own(ItemNames::GearDummy);
  Own(ItemNames::GearDummy);
  for (int32_t i = 0; i < 6; ++i) Own(ItemNames::GearStone);
  ASSERT_TRUE(Run(minimum));
  // Two gears were added, and both are dummies because copying starts at the front of the
  // inventory. The stones therefore stay at 6.
  EXPECT_EQ(Owned(ItemNames::GearDummy), 4);
  EXPECT_EQ(Owned(ItemNames::GearStone), 6);
}

TEST_F(GearStepsTest, GearsByRarityAreGrantedUpToTheMigrationAmountsAtLevelAndRankOne) {
  // Five commons exceed the CommonAmount of 3 pushed below, so the step neither adds nor removes
  // any. The rares start at 0 and rise to 2, which makes 7 gears in all.
  for (int32_t i = 0; i < 5; ++i) OwnOfRarity(ItemNames::GearCaveman, 0);
  system->PushData(MigrationValues{.CommonAmount = 3, .RareAmount = 2});
  EnsureNGearsOfRarity step;
  step._migrationDataGetter.emplace();
  ASSERT_TRUE(Run(step));
  int32_t rares = 0;
  for (const auto& gear : gears->Inventory()) {
    // The rares sit at rarity index 2, while the commons above were created with index 0.
    if (gear->Rarity() != items->GetRarity(2)) continue;
    ++rares;
    EXPECT_EQ(std::pair(gear->Level(), gear->Rank()), std::pair(1, 1));
    EXPECT_NE(std::find(cairn->GetData<SummonSave>()->AlreadyClaimedItems.begin(),
                        cairn->GetData<SummonSave>()->AlreadyClaimedItems.end(), static_cast<int32_t>(gear->Id())),
              cairn->GetData<SummonSave>()->AlreadyClaimedItems.end())
        << "still counted as claimed";
  }
  EXPECT_EQ(rares, 2);
  EXPECT_EQ(gears->Inventory().Count(), 7) << "no common gear: five are owned";
}

// The top-up buys the level-up the tutorial leads to: with the GXP front end
// one level in GXP and blue coins; on the sacrifice screen the feeding of a
// spare copy, whose experience costs more blue coins than one level's worth.
TEST_F(GearStepsTest, TheLevelUpTopUpGivesWhatIsMissingOncePerKey) {
  const Gear model = Definition(ItemNames::GearArrow).AsGear(1, 1);
  const GearUpgradeSystem& upgrades = gears->UpgradeSystem();
  const auto oneLevel = upgrades.GetLevelupTransaction(model, 1);
  // The second argument here is the experience gained by feeding one spare copy, whereas the call
  // above passes a number of levels.
  const auto feeding = upgrades.GetLevelupTransaction(model, static_cast<double>(upgrades.GetSacrificeExp(model, model)));
  // This reference points into `feeding`, which must stay alive as long as it is used. A
  // transaction of another type would make the cast throw.
  const auto& spareCoins = dynamic_cast<const CurrencyTransaction&>(*feeding);
  struct Case {
    bool gxp;
    std::vector<CurrencyPrice> prices;
  };
  const Case cases[] = {{true, dynamic_cast<const MultiCurrencyTransaction&>(*oneLevel).Price()},
                        {false, {CurrencyPrice(spareCoins.Currency(), spareCoins.Amount())}}};
  // The next check compares the last price of the level-up with the feeding price, so that last
  // price has to be in the same currency object.
  ASSERT_EQ(cases[0].prices.back().Currency, &spareCoins.Currency());
  // The two costs must differ, or a step that used the wrong upgrade path would still pass both
  // cases.
  ASSERT_GT(spareCoins.Amount(), cases[0].prices.back().Price);
  const CurrencySO& coins = *currencies->Get(ItemNames::BlueCoins);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gxp ? "GXP" : "sacrifice");
    RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = c.gxp;
    const std::string key = c.gxp ? "gxp_" : "sacrifice_";
    for (const CurrencyPrice& each : c.prices) each.Currency->Consume(each.Currency->Amount());
    // Starting from 1 coin shows that the step adds the difference and not the whole price: for a
    // price of P it has to give P - 1 to end at exactly P.
    coins.Add(1);
    GiveEnoughCurrencyForGearUpgrade step;
    step._gear = ItemNames::GearArrow;
    step._id = key + "arrow_level_up";
    ASSERT_TRUE(Run(step));
    for (const CurrencyPrice& each : c.prices) EXPECT_EQ(each.Currency->Amount(), each.Price) << each.Currency->ID;
    EXPECT_TRUE(cairn->GetData<TutorialData>()->MissionResults.at(key + "arrow_level_up"));

    // The wallet is emptied again, so the player is short once more and the recorded key is what
    // keeps the second run from paying.
    for (const CurrencyPrice& each : c.prices) each.Currency->Consume(each.Currency->Amount());
    ASSERT_TRUE(Run(step));
    for (const CurrencyPrice& each : c.prices) EXPECT_EQ(each.Currency->Amount(), 0) << "once per key";

    // A player who can pay keeps every amount; the key is still set.
    for (const CurrencyPrice& each : c.prices) each.Currency->Add(each.Price + 5);
    // A fresh key is needed here. With the old one the step would give nothing anyway, and the
    // case of a player who can pay would go untested.
    step._id = key + "rich_player";
    ASSERT_TRUE(Run(step));
    for (const CurrencyPrice& each : c.prices) EXPECT_EQ(each.Currency->Amount(), each.Price + 5);
    EXPECT_TRUE(cairn->GetData<TutorialData>()->MissionResults.contains(key + "rich_player"));
  }
  // The config is shared state, so it is switched off explicitly and does not depend on which case
  // ran last.
  RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = false;
}

// A deck screen stand-in whose cards are real buttons.
class DeckStepsTest : public GearStepsTest {
 protected:
  // Every call creates a new object with its own button, so a test has to press the button stored
  // in `deck->cards` and not that of a second Card for the same gear.
  TutorialGearCard Card(const GearService::GearPtr& gear) {
    auto* go = engine::GameObject::Create("Card");
    return {gear, go->AddComponent<engine::Button>(), &go->GetTransform()};
  }
  void SetUp() override {
    GearStepsTest::SetUp();
    // Installed once the engine is reset, as a screen would be.
    installed = std::make_unique<tutorial_fakes::DeckScreen>();
    deck = installed.get();
  }
  void TearDown() override {
    // Torn down in the reverse order of SetUp, with the screen going before the base fixture.
    // `deck` does not own the screen and is invalid from here on.
    installed.reset();
    GearStepsTest::TearDown();
  }
  std::unique_ptr<tutorial_fakes::DeckScreen> installed;
  tutorial_fakes::DeckScreen* deck = nullptr;
};

TEST_F(DeckStepsTest, ScrollingToAGearNamesWhatIsMissingAndToTheEndsScrollsOnlyWithAScrollView) {
  gears->Deckbuilding().Equip(Own(ItemNames::GearArrow));
  ScrollDeckToPosition step;
  step._itemName = ItemNames::GearArrow;
  ASSERT_TRUE(Run(step));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Gear with ID 'GearArrow' not found in inventory (excluding equipped gears)."));
  EXPECT_TRUE(deck->scrolledTo.empty());
  step._excludeEquippedGears = false;
  ASSERT_TRUE(Run(step));
  ASSERT_EQ(deck->scrolledTo.size(), 1u);
  EXPECT_EQ(deck->scrolledTo[0]->Id(), ItemNames::GearArrow);

  step._scrollMode = ScrollDeckToPosition::ScrollMode::ToBottom;
  ASSERT_TRUE(Run(step));
  deck->hasScrollView = false;
  step._scrollMode = ScrollDeckToPosition::ScrollMode::ToTop;
  ASSERT_TRUE(Run(step)) << "no scroll view: only the pause";
  // The single 0 comes from the ToBottom run. The ToTop run came after the scroll view was taken
  // away and added no entry.
  EXPECT_EQ(deck->verticalScrolls, std::vector<float>{0.0f});
}

TEST_F(DeckStepsTest, AFingerOnTheMostPowerfulCardWaitsForItsTapAndReportsTheGear) {
  auto first = Own(ItemNames::GearArrow);
  auto second = Own(ItemNames::GearCactus);
  first->Power = second->Power = 50;
  // The cards are laid out opposite to the inventory order. With both powers at 50, a step that
  // broke the tie by card order would point at the cactus.
  deck->cards = {Card(second), Card(first)};
  FocusAndWaitSelectGear step;
  step._selectionMode = FocusAndWaitSelectGear::GearSelectionMode::MostPowerfulGear;
  step._scrollDuration = 0;
  // Started by hand and not through Run, because the step cannot finish until the test taps the
  // card between frames.
  engine::Task<> routine = step.Execute(*system);
  Frames(5);
  ASSERT_FALSE(routine.IsCompleted()) << "waits for the tap";
  EXPECT_TRUE(deck->scrolledTo.empty());
  deck->cards[0].button->onClick.Invoke();
  Frames(2);
  EXPECT_FALSE(routine.IsCompleted()) << "the other card is not the one pointed at";
  deck->cards[1].button->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return routine.IsCompleted(); }, 5));
  EXPECT_EQ(Sent()["card_selected"]["gear_name"], "GearArrow") << "the first of equal powers in inventory order";
}

TEST_F(DeckStepsTest, AGearNotInTheDeckIsWarnedAboutAndNothingIsPointedAt) {
  // The arrow is owned but never equipped. The step searches the deck, so it warns and completes
  // without waiting for a tap.
  Own(ItemNames::GearArrow);
  FocusAndWaitSelectGear step;
  step._targetGear = ItemNames::GearArrow;
  ASSERT_TRUE(Run(step));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Gear GearArrow not found in equipped deck"));
  EXPECT_FALSE(Sent().contains("card_selected"));
}

TEST_F(DeckStepsTest, EquippingListedGearsPassesOverTheUnownedAndStopsAtAFullDeck) {
  Own(ItemNames::GearArrow);
  Own(ItemNames::GearStone);
  EquipGears step;
  // The unowned cactus comes first to show that it is passed over and does not end the loop before
  // the arrow.
  step._gearsToEquip = {ItemNames::GearCactus, ItemNames::GearArrow};
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(InDeck(ItemNames::GearArrow), 1);
  while (gears->Deckbuilding().HasFreeSlot()) gears->Deckbuilding().Equip(Own(ItemNames::GearChompy));
  // The stone has been owned since the start of the test, so the full deck is the reason it stays
  // out.
  step._gearsToEquip = {ItemNames::GearStone};
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(InDeck(ItemNames::GearStone), 0);
}

TEST_F(DeckStepsTest, TheNewestUnlockedSlotAnimatesAndTheLocksFollowASecondLater) {
  SetLevelCounter(1);  // four slots open
  UnlockNewSlotVisually step;
  engine::Task<> routine = step.Execute(*system);
  Frames(1);
  // Slot indexes start at 0, so with four slots open the newest is 3.
  EXPECT_EQ(deck->unlockAnimations, std::vector<int32_t>{3});
  Frames(30);
  // The animation starts within the first frame, but the step is still running after 31 frames, so
  // whatever follows it in a tutorial waits for the locks.
  EXPECT_FALSE(routine.IsCompleted());
  ASSERT_TRUE(RunUntil([&] { return routine.IsCompleted(); }, 60));
}

}  // namespace
