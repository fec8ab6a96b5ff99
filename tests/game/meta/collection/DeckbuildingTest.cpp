// The generic decks over an inventory: loading saved entries, equipping,
// swapping, slot locks and the bookkeeping that follows inventory removals.
#include <gtest/gtest.h>

#include <string>

#include "game/meta/collection/Deckbuilding.h"
#include "game/meta/collection/Gear.h"

namespace {

// Runs the generic decks on minimal in-memory parts: cards that remember whether they are
// equipped, a save that counts its calls, and one object that is both the decks and the inventory
// holder. A saved deck is a list of inventory indices with -1 for an empty slot. A test sets such
// a list, acts through the decks or the inventory, then compares the list, the slot contents, the
// equipped flags and the event texts.
struct Card final : IEquipable {
  explicit Card(std::string name) : name(std::move(name)) {}
  std::string name;
  bool equipped = false;
  bool IsEquipped() const override { return equipped; }
  void SetIsEquipped(bool value) override { equipped = value; }
  bool operator==(const Card& other) const { return name == other.name; }
};
using CardPtr = std::shared_ptr<Card>;

struct Saves final : IDeckbuildingSave {
  std::vector<DeckData> decks;
  int saved = 0;
  std::vector<DeckData>& DeckRecords() override { return decks; }
  // The reference lasts only until the next AddDeck, which may move the vector's elements.
  DeckData& AddDeck() override { return decks.emplace_back(); }
  void SaveDecks() override { ++saved; }
  int32_t GetCurrentDeck() const override { return 0; }
};

// The base is constructed before `owned` and `saves`, so the decks can read them only from
// Initialize on, not in their constructor.
class Cards final : public Deckbuilding<Card>, public IInventoryHolder<Card> {
 public:
  Cards(int32_t slots, std::function<int32_t()> unlocked) : Deckbuilding<Card>(slots, std::move(unlocked)) {}
  IInventoryHolder<Card>& InventoryHolder() override { return *this; }
  IDeckbuildingSave& SaveSystem() override { return saves; }
  ::Inventory<Card>& Inventory() override { return owned; }

  ::Inventory<Card> owned;
  Saves saves;
};

class DeckbuildingTest : public ::testing::Test {
 protected:
  // A, B, C, ... owned, and the saved deck `entries` (none when empty).
  void Make(int32_t slots, std::vector<int32_t> entries, int count = 4) {
    // The count is read through the fixture at call time, so a test can change `unlocked` after
    // the decks exist.
    cards = std::make_unique<Cards>(slots, [this] { return unlocked; });
    for (int i = 0; i < count; ++i) {
      // `owned` is not cleared: after a second Make with four cards the new ones start at
      // owned[4], while their inventory indices start again at 0.
      owned.push_back(std::make_shared<Card>(std::string(1, static_cast<char>('A' + i))));
      cards->owned.Add(owned.back());
    }
    if (!entries.empty()) cards->saves.decks.emplace_back().Slots = entries;
    cards->Initialize();
    // Loading may already save and unequip. Resetting the counter here and subscribing only
    // afterwards leaves just the test's own actions in `saved` and `events`.
    cards->saves.saved = 0;
    equips = cards->onEquip.Subscribe([this](EquipEvent e) { events.push_back("equip " + Text(e)); });
    unequips = cards->onUnequip.Subscribe([this](EquipEvent e) { events.push_back("unequip " + Text(e)); });
    swaps = cards->onSwap.Subscribe(
        [this](EquipEvent before, EquipEvent after) { events.push_back("swap " + Text(before) + " " + Text(after)); });
  }
  // Written as inventory index, then slot: "2@1" is item 2 in slot 1, and a source of -1 means no
  // item.
  static std::string Text(EquipEvent e) { return std::to_string(e.Source) + "@" + std::to_string(e.Slot); }
  std::vector<int32_t>& Entries() { return cards->saves.decks[0].Slots; }
  Deck<Card>& Current() { return *cards->CurrentDeck(); }

  int32_t unlocked = 8;
  std::unique_ptr<Cards> cards;
  std::vector<CardPtr> owned;
  std::vector<std::string> events;
  engine::Subscription equips, unequips, swaps;
};

TEST_F(DeckbuildingTest, TheFirstStartCreatesOneEmptyDeckAndItsRecord) {
  Make(8, {});
  ASSERT_EQ(cards->DeckAmount(), 1);
  EXPECT_EQ(Current().Count(), 8);
  EXPECT_EQ(Current().GetEmptySlotAmount(), 8);
  EXPECT_EQ(Entries(), std::vector<int32_t>(8, -1));
}

// With four cards the valid indices are 0 to 3, so 9 leaves slot 1 empty, yet the record keeps the
// 9 instead of turning it into -1.
TEST_F(DeckbuildingTest, SavedEntriesFillTheSlotsAndAnEntryPastTheInventoryStaysAsSaved) {
  Make(4, {3, 9, -1, 0});
  EXPECT_EQ(Current()[0].Content(), owned[3]);
  EXPECT_TRUE(Current()[1].IsEmpty());
  EXPECT_EQ(Current()[3].Content(), owned[0]);
  EXPECT_TRUE(owned[3]->equipped && owned[0]->equipped);
  EXPECT_FALSE(owned[1]->equipped);
  EXPECT_EQ(Entries(), (std::vector<int32_t>{3, 9, -1, 0}));
}

TEST_F(DeckbuildingTest, ASavedDeckOfAnotherLengthIsResized) {
  Make(3, {3, 1, 0, 2});
  EXPECT_EQ(Entries(), (std::vector<int32_t>{3, 1, 0}));
  EXPECT_FALSE(owned[2]->equipped);
  Make(5, {1});
  EXPECT_EQ(Entries(), (std::vector<int32_t>{1, -1, -1, -1, -1}));
}

// Index 1 goes away: entry 3 becomes 2, entry 1 becomes -1, and 0 stays because it lies before the
// gap.
TEST_F(DeckbuildingTest, RemovingAnItemShiftsTheEntriesAfterItAndEmptiesItsSlot) {
  Make(4, {3, 1, -1, 0});
  cards->owned.Remove(owned[1]);
  EXPECT_EQ(Entries(), (std::vector<int32_t>{2, -1, -1, 0}));
  EXPECT_EQ(Current()[0].Content(), owned[3]);
  EXPECT_TRUE(Current()[1].IsEmpty());
  EXPECT_FALSE(owned[1]->equipped);
  EXPECT_EQ(cards->saves.saved, 1);
  EXPECT_TRUE(events.empty()) << "no deck event";
}

TEST_F(DeckbuildingTest, ABatchRemovalReportsTheHighestIndexFirst) {
  Make(4, {3, 1, 2, 0});
  std::vector<int32_t> reported;
  auto removed = cards->owned.onRemove.Subscribe([&](int32_t index) { reported.push_back(index); });
  // Going from the top keeps the lower indices valid: without 3 the entries are {-1, 1, 2, 0},
  // then without 1 they are {-1, -1, 1, 0}.
  cards->owned.Remove(std::vector<CardPtr>{owned[1], owned[3]});
  EXPECT_EQ(reported, (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(Entries(), (std::vector<int32_t>{-1, -1, 1, 0}));
}

TEST_F(DeckbuildingTest, SlotsPastTheUnlockCountAreEmptiedThenLocked) {
  // Set before Make, because Initialize already applies the locks.
  unlocked = 3;
  Make(5, {0, -1, -1, -1, 2});
  // Locking at load went through Unequip: saved and announced.
  EXPECT_EQ(Entries(), (std::vector<int32_t>{0, -1, -1, -1, -1}));
  EXPECT_TRUE(Current()[3].IsLocked() && Current()[4].IsLocked());
  EXPECT_FALSE(owned[2]->equipped);
  cards->Equip(owned[1]);
  cards->Equip(owned[2]);
  cards->Equip(owned[3]);  // slots 0-2 are full and 3-4 locked
  EXPECT_EQ(events, (std::vector<std::string>{"equip 1@1", "equip 2@2"}));
  EXPECT_FALSE(owned[3]->equipped);
  unlocked = 5;
  cards->RefreshLockedSlots();
  EXPECT_FALSE(Current()[4].IsLocked());
}

TEST_F(DeckbuildingTest, ChangingToTheCurrentOrAMissingDeckDoesNothing) {
  Make(4, {0, -1, -1, -1});
  int reloads = 0;
  auto reloaded = cards->onReloadEquiped.Subscribe([&] { ++reloads; });
  cards->ChangeDeck(0);
  cards->ChangeDeck(1);
  cards->ChangeDeck(-1);
  EXPECT_EQ(reloads, 0);
}

TEST_F(DeckbuildingTest, SwapAndUnequipAreSavedAndAnnounced) {
  Make(4, {0, -1, -1, -1});
  cards->Swap(owned[2], 1);
  cards->Swap(owned[3], 0);
  // Slot 2 is empty, but unequipping it is still announced and saved. Slot 7 below does not exist,
  // so that call returns null and saves nothing.
  cards->Unequip(2);
  EXPECT_EQ(events, (std::vector<std::string>{"swap -1@1 2@1", "swap 0@0 3@0", "unequip -1@2"}));
  EXPECT_EQ(Entries(), (std::vector<int32_t>{3, 2, -1, -1}));
  EXPECT_FALSE(owned[0]->equipped);
  EXPECT_EQ(cards->saves.saved, 3);
  EXPECT_EQ(cards->Unequip(7), nullptr);
  EXPECT_EQ(cards->saves.saved, 3);
}

}  // namespace
