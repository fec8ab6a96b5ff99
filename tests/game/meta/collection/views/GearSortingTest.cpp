// The on-screen gear orders: the deck grid by the sort bar's choice, and the
// sacrifice candidates around the faction of the gear being upgraded.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game/meta/collection/views/GearSorting.h"

namespace {

using Items::SortBehaviour;
namespace GearSorting = Items::GearSorting;

// Sorts hand-made gears in place and compares the resulting names, with no service or UI involved.
// SetUp numbers the rarities and factions by array index, so the small integers in the tests are
// the sort ranks themselves. Make builds each gear from those arrays and a definition kept by the
// fixture. The tests then run the two sort functions, one steered by a behaviour and a direction,
// the other by the faction of the upgraded gear.
class GearSortingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (size_t i = 0; i < rarities.size(); ++i) rarities[i].SetOrder(static_cast<int32_t>(i));
    for (size_t i = 0; i < factions.size(); ++i) factions[i].Order = static_cast<int32_t>(i);
  }
  // Each gear gets a definition of its own on the heap, so its address stays the same when the
  // vector of definitions grows. `rarity` is an index into `rarities` and must be 0 to 4.
  std::shared_ptr<Gear> Make(const std::string& name, int32_t rarity, double power, const FactionSO* faction,
                             bool equipped = false, ItemNames id = ItemNames::GearArrow) {
    auto& definition = *definitions.emplace_back(std::make_unique<ScriptableGear>());
    definition.Id = id;
    definition.NameKey = name;
    definition.Faction = faction;
    auto gear = std::make_shared<Gear>(definition, &rarities[static_cast<size_t>(rarity)]);
    gear->Power = power;
    gear->SetIsEquipped(equipped);
    return gear;
  }
  static std::vector<std::string> Names(const std::vector<std::shared_ptr<Gear>>& gears) {
    std::vector<std::string> names;
    for (const auto& gear : gears) names.push_back(gear->Name());
    return names;
  }

  std::array<RaritySO, 5> rarities;
  std::array<FactionSO, 3> factions;
  std::vector<std::unique_ptr<ScriptableGear>> definitions;
};

TEST_F(GearSortingTest, TheDeckGridFollowsTheSortBarWithDummiesLastBothWays) {
  struct Case {
    SortBehaviour behaviour;
    bool descending;
    std::vector<std::string> order;
  };
  // In the first case "strong" leads with 80, and the two gears at 50 are split by rarity, 2
  // before 0. Ascending turns both keys, so rarity 0 comes first. In the faction case the gear
  // without a faction comes after factions 0 and 1.
  const Case cases[] = {
      {SortBehaviour::Power, true, {"strong", "c-equal", "b-equal", "dummy"}},  // equal power: rarity, turned too
      {SortBehaviour::Power, false, {"b-equal", "c-equal", "strong", "dummy"}},
      {SortBehaviour::Rarity, true, {"c-equal", "strong", "b-equal", "dummy"}},
      {SortBehaviour::Faction, false, {"c-equal", "strong", "b-equal", "dummy"}},
  };
  for (const Case& c : cases) {
    // The dummy has the highest rarity and power of the list, so a plain comparison would put it
    // first in both descending cases by power and rarity.
    std::vector<std::shared_ptr<Gear>> gears{
        Make("dummy", 4, 999, nullptr, false, ItemNames::GearDummy), Make("c-equal", 2, 50, &factions[0]),
        Make("strong", 1, 80, &factions[1]), Make("b-equal", 0, 50, nullptr)};
    GearSorting::SortDeckScreen(gears, c.behaviour, c.descending);
    EXPECT_EQ(Names(gears), c.order) << static_cast<int>(c.behaviour) << " " << c.descending;
  }
}

TEST_F(GearSortingTest, SacrificeCandidatesPutDummiesThenTheFactionFirstWithinARarity) {
  const FactionSO* f = &factions[2];
  std::vector<std::shared_ptr<Gear>> gears{
      Make("equipped common F", 0, 10, f, true),
      Make("no faction common", 0, 99, nullptr),
      Make("rare F", 1, 5, f),
      Make("common other strong", 0, 90, &factions[0]),
      Make("common F weak", 0, 1, f),
      Make("common other weak", 0, 20, &factions[1]),
      Make("dummy", 3, 0, nullptr, false, ItemNames::GearDummy),
  };
  // Several starting orders show that the result comes from the comparison and not from how the
  // list was filled.
  for (unsigned seed : {1u, 2u, 3u}) {
    std::shuffle(gears.begin(), gears.end(), std::mt19937(seed));
    GearSorting::SortGearLevelupScreen(gears, f);
    // A missing faction outweighs rarity: the common gear without one follows the rare one,
    // despite its power of 99. Being equipped outweighs even the matching faction.
    EXPECT_EQ(Names(gears), (std::vector<std::string>{"dummy", "common F weak", "common other strong",
                                                      "common other weak", "rare F", "no faction common",
                                                      "equipped common F"}))
        << seed;
  }
}

TEST_F(GearSortingTest, ManyGearsWithoutAFactionSortWithoutBreakingTheOrder) {
  std::vector<std::shared_ptr<Gear>> gears;
  // Three rarities and seven powers give 21 combinations for 64 gears, so many compare equal. Two
  // gears that both lack a faction must not each rank before the other, since std::sort needs a
  // strict weak ordering.
  for (int i = 0; i < 64; ++i) gears.push_back(Make("n" + std::to_string(i), i % 3, i % 7, nullptr));
  gears.push_back(Make("with faction", 4, 0, &factions[0]));
  GearSorting::SortGearLevelupScreen(gears, &factions[0]);
  EXPECT_EQ(gears.front()->Name(), "with faction");
  EXPECT_TRUE(std::is_sorted(gears.begin() + 1, gears.end(), [](const auto& a, const auto& b) {
    return a->RarityOrder() < b->RarityOrder() || (a->RarityOrder() == b->RarityOrder() && a->Power > b->Power);
  }));
}

}  // namespace
