// Headless battles of a saved deck: its troop gears drop their authored troops
// at the gears' powers, and its total power sets the fights.
#include <gtest/gtest.h>

#include "game/battle/flow/sim/SimDeck.h"
#include "game/battle/flow/sim/SimHost.h"

namespace {

// Caveman at rank 2 level 5, a multiplier (no troop), a bone archer, an
// entry past the saved list and a gear of a newer build, which are skipped.
constexpr const char* kDeck = R"({
  "Gears": [{"Guid": "a", "Id": 21, "Level": 5, "Rank": 2}, {"Guid": "b", "Id": 55, "Level": 1, "Rank": 1},
            {"Guid": "c", "Id": 500, "Level": 1, "Rank": 1}, {"Guid": "d", "Id": 112, "Level": 3, "Rank": 1}],
  "Decks": [{"Slots": [0, 1, 2, 3, 9, -1]}], "CurrentDeck": 0})";

TEST(SimDeckTest, TheCurrentDecksGearsGiveTheTroopsAndTheirPowers) {
  std::string error;
  std::optional<SimDeck> deck = SimContent::Deck(kDeck, error);
  ASSERT_TRUE(deck) << error;
  ASSERT_EQ(deck->troops.size(), 2u);
  ASSERT_EQ(deck->troopPowers.size(), 2u);
  // The shipped table's common and uncommon curves: 1000 to 10000 and 1500 to 15000 over 45 levels.
  EXPECT_EQ(deck->troopPowers[0], 2080) << "common at effective level 15";
  EXPECT_EQ(deck->troopPowers[1], 1665) << "uncommon at effective level 3";
  EXPECT_EQ(deck->totalPower, 2080 + 1000 + 1665);
}

TEST(SimDeckTest, ARecordWithoutAPlayableDeckIsRefused) {
  for (const char* bad : {"{", R"({"Gears": 3})", R"({"Gears": [], "Decks": []})",
                          R"({"Gears": [{"Id": 500}], "Decks": [{"Slots": [0]}]})"}) {
    std::string error;
    EXPECT_FALSE(SimContent::Deck(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

// A named battle of a saved deck and its digest: a change of the simulation
// or of the shipped upgrade table changes it.
TEST(SimDeckTest, ASavedDecksBattleKeepsItsDigest) {
  std::string error;
  std::optional<SimDeck> deck = SimContent::Deck(kDeck, error);
  ASSERT_TRUE(deck) << error;
  ScriptableLevel level;
  ASSERT_TRUE(SimContent::LoadLevel(SimContent::LevelPaths(true).at(0), level));
  SimOptions options;
  options.seed = 7;
  options.miniBosses = SimContent::MiniBosses(true);
  options.allies = deck->troops;
  options.allyPowers = deck->troopPowers;
  options.deckPower = deck->totalPower;
  options.maxFrames = 60 * 60 * 4;
  SimResult first = SimHost::Run(level, options);
  SimResult again = SimHost::Run(level, options);
  EXPECT_EQ(first.digest, again.digest);
  EXPECT_EQ(first.digest, 0x412b456de974c8deull) << std::hex << first.digest;
}

}  // namespace
