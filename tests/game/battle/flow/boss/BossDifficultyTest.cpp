/*
 * Checks how the boss difficulty settings turn a level into required power, gear power, wave
 * multipliers and starting coins, and what they answer when a table is short, cleared or empty.
 * The settings reach progression and mission through callbacks, so a test can change the save
 * after building them and the next query follows it.
 */
#include "game/battle/flow/boss/BossModeDifficultySettings.h"

#include <gtest/gtest.h>

#include "game/battle/flow/boss/BossModeProgressionSubService.h"
#include "game/battle/flow/boss/BossTestSupport.h"
#include "game/data/records/BossSave.h"
#include "support/EngineTest.h"

namespace {

// The tables of the first boss (10 levels a tier) at a chosen level equivalent.
class BossDifficultyTest : public testing_support::EngineTest {
 protected:
  BossModeDifficultySettings Settings(const BossModeDifficultyByLevel& record) {
    return BossModeDifficultySettings(record, chapterMode, [this] { return &progression; },
                                      [this] { return &missions.AllBossMissions[0]; });
  }
  // The first boss has 10 levels a tier, so 13 is stored as progress 3 in tier 1, and 75 as
  // progress 5 in tier 7.
  void AtLevelEquivalent(int32_t level) {
    save.BossProgress["Wolf"] = level % 10;
    save.BossHardModeLevel["Wolf"] = level / 10;
  }
  BossModeConfig config = boss_test::LoadedConfig(boss_test::Asset(), [] {
    BossLevelConfigurationData remote;
    remote.MaxHardModeLevel = 99;
    return remote;
  }());
  // Declared before progression, which is built from config and missions; members are initialised
  // in the order of their declaration.
  BossMissionSettingsSO missions = boss_test::Missions();
  BossSave save;
  BossModeProgressionSubService progression{config, missions, nullptr, [this] { return &save; }, {}};
  ABDifficultyByLevel chapterRecord;
  DefaultModeDifficultySettings chapterMode{&chapterRecord};
};

TEST_F(BossDifficultyTest, PowerTablesFollowTheLevelEquivalentAndStopAtTheirEnd) {
  const BossModeDifficultyByLevel record;
  BossModeDifficultySettings settings = Settings(record);
  struct Row {
    int32_t equivalent, required;
    double minimum, maximum;
  };
  // 75 lies past the end of the tables and gives the same numbers as 49.
  for (Row row : {Row{0, 10800, 469, 563}, Row{13, 20950, 986, 1282}, Row{49, 34960, 1518, 1973},
                  Row{75, 34960, 1518, 1973}}) {
    AtLevelEquivalent(row.equivalent);
    // The arguments 999, -4 and 0 are deliberately out of line with the rows: the answer comes
    // from the saved progress, not from the level passed in.
    EXPECT_EQ(settings.GetRequiredPlayerPower(999), row.required) << row.equivalent;
    EXPECT_EQ(settings.GetMinimumGearPower(-4), row.minimum) << row.equivalent;
    EXPECT_EQ(settings.GetMaximumGearPower(0), row.maximum) << row.equivalent;
  }
  EXPECT_EQ(settings.PowerThreshold(), 100) << "the chapter mode's";

  BossModeDifficultyByLevel empty;
  // A cleared table yields 0 instead of an access outside it.
  empty.RequiredPlayerPower.clear();
  EXPECT_EQ(Settings(empty).GetRequiredPlayerPower(missions.AllBossMissions[0]), 0);
}

TEST_F(BossDifficultyTest, WaveListsGoByLevelWithTheLevelSpecificOneFirst) {
  const BossModeDifficultyByLevel record;
  BossModeDifficultySettings settings = Settings(record);
  std::vector<float> specific;
  // Level 12 has a list of its own, which wins over the cyclic lists; level 13 has none and falls
  // back to them.
  ASSERT_TRUE(settings.TryGetLevelSpecificWavesMultipliers(12, specific));
  EXPECT_EQ(specific.size(), 10u);
  EXPECT_EQ(settings.GetLevelWavesMultipliers(12)->size(), 10u);
  EXPECT_FALSE(settings.TryGetLevelSpecificWavesMultipliers(13, specific));
  // Level 13 takes list 1 (13 mod 12): 3, 3.5, 2, ..., 3.5.
  EXPECT_EQ(settings.GetFightPowerMultiplier(13, 2), 2);
  EXPECT_EQ(settings.GetFightPowerMultiplier(13, 15), 3.5f) << "past the list, its last value";
  EXPECT_EQ(settings.GetFightPowerMultiplier(3, 1), 2.5f);
  EXPECT_EQ(settings.GetStartingCoin(1, 10), 40);
  EXPECT_EQ(settings.GetStartingCoin(9, 10), 22);

  // With both wave tables cleared, one built-in list serves every level asked for here.
  BossModeDifficultyByLevel single;
  single.WavePowerMultiplerJson.clear();
  single.LevelSpecificWavePowerMultiplerJson.clear();
  single.StartingCoin.clear();
  BossModeDifficultySettings fallback = Settings(single);
  for (int32_t level : {0, 5, 12, 40}) {
    ASSERT_NE(fallback.GetLevelWavesMultipliers(level), nullptr);
    EXPECT_EQ(*fallback.GetLevelWavesMultipliers(level), (std::vector<float>{1, 3.2f, 4.3f, 3.1f, 3.4f, 4.8f, 5}));
  }
  EXPECT_EQ(fallback.GetStartingCoin(1, 10), 10) << "without a table, the level's own";

  // An empty JSON list is not the same as a cleared text: no fallback list steps in, so the lookup
  // gives null and the multiplier 0.
  BossModeDifficultyByLevel none;
  none.WavePowerMultiplerJson = "[]";
  EXPECT_EQ(Settings(none).GetLevelWavesMultipliers(3), nullptr);
  EXPECT_EQ(Settings(none).GetFightPowerMultiplier(3, 0), 0);
}

}  // namespace
