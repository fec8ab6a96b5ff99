/*
 * Checks the level data of a battle: the defaults of a new level, the percent range in which a
 * troop spawns and its rounding, and the dealing of power multipliers to enemies. The cases sit on
 * the edges, at range ends, halfway values and an empty multiplier list.
 */
#include "game/battle/flow/ScriptableLevel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/random/KnuthRandom.h"
#include "support/EngineTest.h"

namespace {

using SpawnDetail = TroopSetSO::SpawnDetail;

class ScriptableLevelTest : public testing_support::EngineTest {};

TEST_F(ScriptableLevelTest, ANewLevelHasItsDefaults) {
  const ScriptableLevel level;
  EXPECT_EQ(level.StartingCoins, 10);
  EXPECT_EQ(level.NumberOfSpinners, 1);
  EXPECT_TRUE(level.SpawnTroopsWithStructures);
  EXPECT_TRUE(level.TutorialSkipString.empty());
  EXPECT_FALSE(level.DoUseCustomFights);
  EXPECT_FALSE(level.DoUseCustomGears);
}

TEST_F(ScriptableLevelTest, ARangeHoldsBothItsEnds) {
  SpawnDetail spawn;
  spawn.LevelPercentRange = {0.25f, 0.5f};
  // 0.25, 0.375 and 0.5 are exact in binary, so the ends compare without rounding error; the
  // misses lie 0.0001 outside.
  for (auto [pct, in] : {std::pair{0.25f, true}, {0.5f, true}, {0.375f, true}, {0.2499f, false}, {0.5001f, false}})
    EXPECT_EQ(spawn.IsInPercent(pct), in) << pct;
}

// Twentieths round half to even: 2.5 to 2, 7.5 to 8.
TEST_F(ScriptableLevelTest, RoundingTakesEachEndToTheNearestTwentiethHalvesToEven) {
  struct Case {
    float x, y, roundedX, roundedY;
  };
  // In twentieths, 0.1249 is 2.498 and goes to 2, or 0.1, and 0.5249 is 10.498 and goes to 10, or
  // 0.5. The second case holds the two exact halves.
  for (const Case& c : {Case{0.1249f, 0.5249f, 0.1f, 0.5f}, Case{0.125f, 0.375f, 0.1f, 0.4f}}) {
    SpawnDetail spawn;
    spawn.LevelPercentRange = {c.x, c.y};
    spawn.RoundValue();
    EXPECT_FLOAT_EQ(spawn.LevelPercentRange.x, c.roundedX) << c.x;
    EXPECT_FLOAT_EQ(spawn.LevelPercentRange.y, c.roundedY) << c.y;
  }
}

// Shares 3 : 1 over six enemies: four and one by share, the sixth drawn.
TEST_F(ScriptableLevelTest, PowerMultipliersAreDealtByTheirShares) {
  ScriptableDifficultyProfile profile;
  profile.allPowerMultipliers = {{3, 1.5f}, {1, 2.0f}};
  engine::KnuthRandom random(0);
  const std::vector<float> dealt = profile.ReturnMultiplierResults(6, 0.5f, random);
  ASSERT_EQ(dealt.size(), 6u);
  const auto strong = std::count(dealt.begin(), dealt.end(), 2.0f);
  EXPECT_EQ(std::count(dealt.begin(), dealt.end(), 1.5f) + strong, 6);
  // The exact shares of six are 4.5 and 1.5, cut to 4 and 1. The one left over goes to either
  // multiplier, so the strong one appears once or twice.
  EXPECT_TRUE(strong == 1 || strong == 2) << strong;

  // With nothing to deal, each enemy still gets a neutral 1, so the result keeps the requested
  // size, and the error is logged.
  profile.allPowerMultipliers.clear();
  EXPECT_EQ(profile.ReturnMultiplierResults(3, 0, random), (std::vector<float>{1, 1, 1}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "without power multipliers"));
}

}  // namespace
