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
  options.maxFrames = 60 * 60 * 3;
  return SimHost::Run(level, options);
}

// The board's authored troops against the three-fight level's authored enemies.
TEST(AuthoredSimulationTest, TheBoardsTroopsFightTheLevelAndTheSeedDecides) {
  SimResult first = Battle("Caveman,Viking", 5);
  EXPECT_EQ(first.result, "win");
  EXPECT_EQ(first.fightsWon, 3);
  SimResult again = Battle("Caveman,Viking", 5);
  EXPECT_EQ(again.digest, first.digest);
  EXPECT_EQ(again.frames, first.frames);
  EXPECT_NE(Battle("Caveman,Viking", 6).digest, first.digest);
  // Troops that never fight (data-driven only, idle for now) win nothing.
  EXPECT_EQ(Battle("Ninja", 5).fightsWon, 0);
}

TEST(AuthoredSimulationTest, ALoadoutNamesAuthoredTroopsOnly) {
  EXPECT_EQ(SimContent::Loadout("Caveman,,Viking").size(), 2u);
  EXPECT_TRUE(SimContent::Loadout("NoSuchTroop").empty());
  EXPECT_TRUE(SimContent::Loadout("").empty());
}

}  // namespace
