/*
 * Checks the numbers the default mode's difficulty settings give for a level and a fight: required
 * power, gear power range, starting coins, wave multipliers and spawn modifiers. Each test fills a
 * record, builds the settings on a pointer to it and queries them, so the record has to outlive
 * the settings. An untouched record gives the built-in tables, and JSON text in the record
 * replaces them. The tests concentrate on the edges: levels past a table, empty lists, malformed
 * text and the log that goes with them.
 */
#include "game/battle/flow/DifficultySettings.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

TEST(DifficultySettings, BuiltInTablesAndTheirContinuation) {
  ABDifficultyByLevel record;
  DefaultModeDifficultySettings settings(&record);
  struct Row {
    int32_t level, required;
    double minimum, maximum;
  };
  // The last three rows are successive levels that grow by a fixed step: 30 in required power and
  // 2 in each gear bound.
  for (Row row : {Row{0, 8000, 578, 867}, Row{1, 4000, 330, 800}, Row{8, 9600, 347, 521},
                  Row{677, 31670, 1146, 1719}, Row{678, 31700, 1148, 1721}, Row{679, 31730, 1150, 1723}}) {
    EXPECT_EQ(settings.GetRequiredPlayerPower(row.level), row.required) << row.level;
    EXPECT_EQ(settings.GetMinimumGearPower(row.level), row.minimum) << row.level;
    EXPECT_EQ(settings.GetMaximumGearPower(row.level), row.maximum) << row.level;
  }
  // The step of 30 continues: 31730 at level 679 plus 21 levels of 30 is 32360.
  EXPECT_EQ(settings.GetRequiredPlayerPower(700), 32360);
  EXPECT_EQ(settings.PowerThreshold(), 100);
}

TEST(DifficultySettings, StartingCoinsAndWaveMultipliers) {
  ABDifficultyByLevel record;
  DefaultModeDifficultySettings settings(&record);
  EXPECT_EQ(settings.GetStartingCoin(0, 10), 15);
  EXPECT_EQ(settings.GetStartingCoin(1, 10), 34);
  EXPECT_EQ(settings.GetStartingCoin(50, 10), 22);
  // A negative level is held at the first entry, 15. The second argument, 10, is used only when
  // the table is empty, as the fallback below shows.
  EXPECT_EQ(settings.GetStartingCoin(-3, 10), 15);
  // The values are written as floats and widened to double on purpose: 3.2f widened is not equal
  // to the double 3.2, and the comparison is exact.
  const double expected[] = {1, 3.2f, 4.3f, 3.1f, 3.4f, 4.8f, 5, 5, 5};
  for (int32_t fight = 0; fight < 9; ++fight) EXPECT_EQ(settings.GetFightPowerMultiplier(3, fight), expected[fight]);

  ABDifficultyByLevel empty;
  empty.StartingCoin.clear();
  DefaultModeDifficultySettings fallback(&empty);
  EXPECT_EQ(fallback.GetStartingCoin(0, 10), 10);
}

// The records are given out of order, level 30 before level 10. Level 31 is in reach of both and
// has to get the one with the higher start, -1; level 5 reaches neither and gets 0.
TEST(DifficultySettings, SpawnModifiersAreSortedAndStopAtTheFirstRecordInReach) {
  ABDifficultyByLevel record;
  record.EnemySpawnModifierJson = R"([{"StartLevel":30,"StartWave":0,"ModifiersByWave":[-1]},
                                      {"StartLevel":10,"StartWave":2,"ModifiersByWave":[0,0,1,2]}])";
  DefaultModeDifficultySettings settings(&record);
  for (int32_t wave = 0; wave < 6; ++wave) EXPECT_EQ(settings.GetEnemySpawnModifier(5, wave), 0);
  // The list is indexed by the wave itself, not by the distance from StartWave: wave 2 reads entry
  // 2, which is 1, and wave 3 reads 2. Later waves repeat the last entry.
  const int32_t level12[] = {0, 0, 1, 2, 2, 2};
  for (int32_t wave = 0; wave < 6; ++wave) EXPECT_EQ(settings.GetEnemySpawnModifier(12, wave), level12[wave]);
  for (int32_t wave = 0; wave < 6; ++wave) EXPECT_EQ(settings.GetEnemySpawnModifier(31, wave), -1);
}

TEST(DifficultySettings, LevelSpecificListsLaterRecordWinsAndBadJsonIsLogged) {
  engine::LogCapture log;
  ABDifficultyByLevel record;
  record.LevelSpecificWavePowerMultiplerJson = R"([{"Level":4,"Values":[1]},{"Level":4,"Values":[2,3]}])";
  // Each text is parsed on its own, so this broken one leaves the level-specific lists above
  // usable.
  record.WavePowerMultiplerJson = "{not json";
  DefaultModeDifficultySettings settings(&record);
  std::vector<float> values;
  ASSERT_TRUE(settings.TryGetLevelSpecificWavesMultipliers(4, values));
  EXPECT_EQ(values, (std::vector<float>{2, 3}));
  EXPECT_FALSE(settings.TryGetLevelSpecificWavesMultipliers(5, values));
  EXPECT_EQ(settings.GetFightPowerMultiplier(0, 1), 3.2f);  // malformed text: the built-in list
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WavePowerMultiplerJson"));
}

// An empty array is no lists (not the built-in list an empty text gives), and
// a level without multipliers keeps its fights' power unscaled, said once,
// rather than giving every fight no gear power.
TEST(DifficultySettings, NoListsOrAnEmptyValuesListScaleByOneWithALog) {
  struct Case {
    const char* json;
    double fight2;
  };
  // In the third case level 0 has a list, so fight 2 reads its third value, 6, while level 1 has
  // an empty one and gets 1.
  for (const Case& c : {Case{"[]", 1}, Case{R"([{"Values":[]}])", 1}, Case{R"([{"Values":[2,4,6]},{"Values":[]}])", 6}}) {
    SCOPED_TRACE(c.json);
    engine::LogCapture log;
    ABDifficultyByLevel record;
    record.WavePowerMultiplerJson = c.json;
    DefaultModeDifficultySettings settings(&record);
    EXPECT_EQ(settings.GetFightPowerMultiplier(0, 2), c.fight2);
    EXPECT_EQ(settings.GetFightPowerMultiplier(1, 2), 1);
    EXPECT_EQ(settings.GetFightPowerMultiplier(1, 3), 1);
    // Two or three of the lookups above find no multiplier, depending on the case, yet only one
    // error is logged. The capture is created anew for each case so that the count starts at 0.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no wave power multipliers"));
  }
}

}  // namespace
