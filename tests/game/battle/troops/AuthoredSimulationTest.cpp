#include <gtest/gtest.h>

#include "game/battle/flow/sim/SimHost.h"

namespace {

SimResult Battle(const std::string& loadout, uint64_t seed) {
  ScriptableLevel level;
  EXPECT_TRUE(SimContent::LoadLevel(SimContent::LevelPaths(true).at(0), level));
  SimOptions options;
  options.seed = seed;
  options.miniBosses = SimContent::MiniBosses(true);
  options.allies = SimContent::Loadout(loadout);
  options.maxFrames = 60 * 60 * 4;
  return SimHost::Run(level, options);
}

// The board's authored troops against the three-fight level's authored
// enemies: archers hold the line, cavemen ahead of slow heavy spartans let enemies through.
TEST(AuthoredSimulationTest, TheLoadoutDecidesTheBattleAndTheSeedReplaysIt) {
  SimResult archers = Battle("BoneArcher", 7);
  EXPECT_EQ(archers.result, "win");
  EXPECT_EQ(archers.fightsWon, 3);
  SimResult spartans = Battle("Caveman,Spartan", 7);
  EXPECT_EQ(spartans.result, "loss");
  EXPECT_LT(spartans.fightsWon, 3);

  SimResult again = Battle("Caveman,Spartan", 7);
  EXPECT_EQ(again.result, spartans.result);
  EXPECT_EQ(again.digest, spartans.digest);
  EXPECT_EQ(again.frames, spartans.frames);
  EXPECT_NE(Battle("BoneArcher", 8).digest, archers.digest);
}

// Named battles of data-driven troops and their digests. A change of the
// simulation changes these constants, and its commit says why.
TEST(AuthoredSimulationTest, DataDrivenTroopsFightTheirNamedBattles) {
  struct Named {
    const char* loadout;
    uint64_t seed;
    const char* result;
    uint64_t digest;
  };
  for (const Named& n : {Named{"Ninja", 7, "win", 0xc68460b7cd8f0a8dull}, Named{"Ninja", 8, "win", 0xdd27b9f8ba2c3dbcull}}) {
    SCOPED_TRACE(testing::Message() << n.loadout << " seed " << n.seed);
    SimResult battle = Battle(n.loadout, n.seed);
    EXPECT_EQ(battle.result, n.result);
    EXPECT_EQ(battle.digest, n.digest) << std::hex << battle.digest;
  }
  // The Viking throws by hand: the headless battle has no remote record that lists "Vurur".
  EXPECT_EQ(Battle("Viking", 5).fightsWon, 3);
}

TEST(AuthoredSimulationTest, ALoadoutNamesAuthoredTroopsOnly) {
  EXPECT_EQ(SimContent::Loadout("Caveman,,Viking").size(), 2u);
  EXPECT_TRUE(SimContent::Loadout("NoSuchTroop").empty());
  EXPECT_TRUE(SimContent::Loadout("").empty());
}

}  // namespace
