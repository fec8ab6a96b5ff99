#include "game/meta/collection/Deckbuilding.h"

#include <gtest/gtest.h>

#include "game/core/config/records/CollectionRecords.h"

namespace {

// The default unlock levels: three slots from the start, then one each at
// the level counters 1, 6, 14, 24 and 39.
TEST(DeckbuildingTest, TheSlotsBelowTheUnlockCountAreUsableAndTheOthersLocked) {
  const SlotsUnlockConfig config;
  int32_t level = 0;
  Deckbuilding deck(8, [&] { return config.GetNumberOfSlotsForLevel(level); });
  EXPECT_FALSE(deck.IsLocked(7)) << "new slots start unlocked";
  struct Case {
    int32_t level, usable;
  } cases[] = {{-5, 0}, {0, 3}, {1, 4}, {5, 4}, {6, 5}, {38, 7}, {39, 8}, {1000, 8}, {0, 3}};
  for (const Case& c : cases) {  // the last one locks slots again
    level = c.level;
    deck.RefreshLockedSlots();
    for (int32_t slot = 0; slot < deck.EquipableAmount(); ++slot)
      EXPECT_EQ(deck.IsLocked(slot), slot >= c.usable) << "level " << c.level << ", slot " << slot;
  }
  EXPECT_FALSE(deck.IsLocked(-1));
  EXPECT_FALSE(deck.IsLocked(8)) << "outside the slots";

  Deckbuilding open(4, {});
  open.RefreshLockedSlots();
  for (int32_t slot = 0; slot < 4; ++slot) EXPECT_FALSE(open.IsLocked(slot)) << "without a count all are usable";
  EXPECT_EQ(Deckbuilding(-2, {}).EquipableAmount(), 0);
}

}  // namespace
