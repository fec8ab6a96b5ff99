// The gear list sorts: dummies last and names A to Z in both directions, the
// main keys turned by the direction, factionless gears after the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game/meta/collection/GearExtension.h"
#include "game/items/ItemService.h"

namespace {

// Builds short gear lists with chosen names, rarities, powers and factions, sorts them in either
// direction and reads the order back from the names. No game context is started. The fixture holds
// the rarities, factions and definitions as members, so they outlive the gears of a test. SetUp
// numbers rarities and factions by their array position, so a higher index ranks higher.
class GearExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (size_t i = 0; i < rarities.size(); ++i) rarities[i].SetOrder(static_cast<int32_t>(i));
    for (size_t i = 0; i < factions.size(); ++i) factions[i].Order = static_cast<int32_t>(i);
  }
  // A gear named by its definition's name key (no translation: the key is shown).
  std::shared_ptr<Gear> Make(const std::string& name, int32_t rarity, double power, const FactionSO* faction = nullptr,
                             ItemNames id = ItemNames::GearArrow) {
    // Each definition has its own allocation, so the growing vector never moves one an earlier
    // gear was built from.
    auto& definition = *definitions.emplace_back(std::make_unique<ScriptableGear>());
    definition.Id = id;
    definition.NameKey = name;
    definition.Faction = faction;
    auto gear = std::make_shared<Gear>(definition, &rarities[static_cast<size_t>(rarity)]);
    // Set directly, so the order does not depend on levels or an upgrade table.
    gear->Power = power;
    return gear;
  }
  static std::vector<std::string> Names(const std::vector<std::shared_ptr<Gear>>& gears) {
    std::vector<std::string> names;
    for (const auto& gear : gears) names.push_back(gear->Name());
    return names;
  }

  std::array<RaritySO, 5> rarities;
  std::array<FactionSO, 2> factions;
  std::vector<std::unique_ptr<ScriptableGear>> definitions;
};

TEST_F(GearExtensionTest, PowerSortKeepsDummiesLastAndNamesAscendingBothWays) {
  // The dummy has the highest rarity and power and must still come last; "a" and "b" tie at 50, so
  // their names decide.
  std::vector<std::shared_ptr<Gear>> gears{Make("dummy", 4, 999, nullptr, ItemNames::GearDummy), Make("b", 1, 50),
                                           Make("a", 1, 50), Make("c", 0, 70)};
  GearExtension::SortByPower(gears, true);
  EXPECT_EQ(Names(gears), (std::vector<std::string>{"c", "a", "b", "dummy"}));
  GearExtension::SortByPower(gears, false);
  EXPECT_EQ(Names(gears), (std::vector<std::string>{"a", "b", "c", "dummy"}));
}

TEST_F(GearExtensionTest, RaritySortComparesRarityThenPower) {
  std::vector<std::shared_ptr<Gear>> gears{Make("weak epic", 3, 10), Make("strong common", 0, 90),
                                           Make("strong epic", 3, 80)};
  // Rarity outweighs power: the epic with 10 comes before the common with 90.
  GearExtension::SortByRarity(gears, true);
  EXPECT_EQ(Names(gears), (std::vector<std::string>{"strong epic", "weak epic", "strong common"}));
}

TEST_F(GearExtensionTest, FactionSortPutsFactionlessGearsAfterTheOthersInBothDirections) {
  std::vector<std::shared_ptr<Gear>> gears;
  // Forty gears share ten names, so many comparisons are between two gears without a faction,
  // where an inconsistent order could misplace the two that have one.
  for (int i = 0; i < 40; ++i) gears.push_back(Make("none" + std::to_string(i % 10), 0, i));  // many ties without faction
  gears.push_back(Make("second", 0, 5, &factions[1]));
  gears.push_back(Make("first", 0, 5, &factions[0]));
  std::shuffle(gears.begin(), gears.end(), std::mt19937(7));
  for (bool descending : {false, true}) {
    GearExtension::SortByFaction(gears, descending);
    EXPECT_EQ(Names(gears)[0], descending ? "second" : "first");
    EXPECT_EQ(Names(gears)[1], descending ? "first" : "second");
    EXPECT_TRUE(std::all_of(gears.begin() + 2, gears.end(), [](const auto& gear) { return !gear->Faction(); }));
  }
}

}  // namespace
