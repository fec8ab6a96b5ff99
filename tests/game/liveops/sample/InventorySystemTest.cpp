// The sample host's inventory: counts kept in the preferences across a
// restart, removals that never go below zero, and amounts and names that
// would corrupt the stored list refused.
#include "game/liveops/sample/InventorySystem.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Preferences.h"
#include "support/EngineTest.h"

namespace {

// Exercises the static inventory through its add, remove, load and clear calls, checking both the
// counts it answers and the comma-joined list of names it writes to the preferences. A simulated
// restart sits between writing and reading, so a change has to reach the preferences and come back
// from them. Listeners are checked as well: taking an entry to zero still reports that item with a
// count of 0.
class InventorySystemTest : public testing_support::EngineTest {
 protected:
  static void Restart() {
    // Saving has to come first, since the reload rereads the stored preferences and the inventory
    // is then loaded from them. A failed ASSERT leaves this helper alone, and the calling test
    // runs on.
    ASSERT_TRUE(engine::Preferences::Save());
    engine::Preferences::Reload();
    InventorySystem::LoadInventory();
  }
};

TEST_F(InventorySystemTest, CountsAreKeptAcrossARestartAndAnEntryTakenToZeroIsDropped) {
  std::vector<std::pair<std::string, int32_t>> heard;
  auto listen = InventorySystem::OnItemUpdated().Subscribe([&](const std::string& n, int32_t c) { heard.push_back({n, c}); });
  EXPECT_TRUE(InventorySystem::AddItem("Gems", 30));
  EXPECT_TRUE(InventorySystem::AddItem("Gems", 12));
  EXPECT_TRUE(InventorySystem::AddItem("Sword", 1));
  Restart();
  // 30 + 12 adds up in one entry, so the name is listed once.
  EXPECT_EQ(InventorySystem::GetItemAmount("Gems"), 42);
  EXPECT_EQ(engine::Preferences::GetString(InventorySystem::INVENTORY_KEYS), "Gems,Sword");

  EXPECT_FALSE(InventorySystem::RemoveItem("Gems", 43)) << "more than held";
  EXPECT_FALSE(InventorySystem::RemoveItem("Shield", 1)) << "not held";
  EXPECT_EQ(InventorySystem::GetItemAmount("Gems"), 42);
  EXPECT_TRUE(InventorySystem::RemoveItem("Gems", 42));
  EXPECT_FALSE(InventorySystem::ContainsItem("Gems"));
  EXPECT_EQ(InventorySystem::GetItemAmount("Gems"), 0);
  EXPECT_EQ(heard.back(), (std::pair<std::string, int32_t>{"Gems", 0}));
  // The second restart shows that dropping the entry was stored too.
  Restart();
  EXPECT_FALSE(InventorySystem::ContainsItem("Gems"));
  EXPECT_TRUE(InventorySystem::ContainsItem("Sword"));

  InventorySystem::ClearInventory();
  Restart();
  EXPECT_FALSE(InventorySystem::ContainsItem("Sword"));
  EXPECT_EQ(engine::Preferences::GetString(InventorySystem::INVENTORY_KEYS, "none"), "");
}

TEST_F(InventorySystemTest, AmountsAndNamesThatWouldCorruptTheInventoryAreRefused) {
  // One below the largest count, so adding 2 would pass the limit by one while the final add of 1
  // lands exactly on it.
  ASSERT_TRUE(InventorySystem::AddItem("Gems", std::numeric_limits<int32_t>::max() - 1));
  // A name with a comma would read back from the joined list as two names.
  const struct {
    const char* name;
    int32_t amount;
  } refused[] = {{"Gems", -5}, {"Gems", 0}, {"Gems", 2}, {"a,b", 1}, {"InventoryKeys", 1}, {"", 1}};
  for (const auto& r : refused) EXPECT_FALSE(InventorySystem::AddItem(r.name, r.amount)) << r.name << " " << r.amount;
  EXPECT_FALSE(InventorySystem::RemoveItem("Gems", -5)) << "a negative removal would add";
  EXPECT_EQ(InventorySystem::GetItemAmount("Gems"), std::numeric_limits<int32_t>::max() - 1);
  EXPECT_EQ(engine::Preferences::GetString(InventorySystem::INVENTORY_KEYS), "Gems");
  EXPECT_TRUE(InventorySystem::AddItem("Gems", 1)) << "up to the largest count";
}

}  // namespace
