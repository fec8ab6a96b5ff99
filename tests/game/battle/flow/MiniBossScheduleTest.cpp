/*
 * Pins which levels are mini-boss levels for a given configuration and seed. BuildSchedule yields
 * flags indexed by offset, while IsMiniBossLevel answers for an absolute level, with offset 0
 * falling on level 6 under the default configuration. The fixture calls Reset around each test, so
 * that nothing the controller keeps from one seed or configuration reaches the next test.
 */
#include "game/battle/flow/MiniBossSpawningController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace MiniBossSpawningController;

class MiniBossScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  std::vector<int32_t> Levels(int32_t seed, const ABTestingMiniBossesConfig& config, int32_t upTo) {
    std::vector<int32_t> levels;
    for (int32_t level = 0; level < upTo; ++level)
      if (IsMiniBossLevel(level, seed, config)) levels.push_back(level);
    return levels;
  }
};

TEST_F(MiniBossScheduleTest, SeedZeroWithTheDefaults) {
  ABTestingMiniBossesConfig config;
  // The forced offsets 0, 4 and 9 appear here as levels 6, 10 and 15. Neighbouring entries are at
  // least two levels apart.
  EXPECT_EQ(Levels(0, config, 56), (std::vector<int32_t>{6, 8, 10, 12, 15, 18, 21, 23, 25, 27, 29, 31, 33, 40, 42,
                                                         44, 46, 48, 51}));
  // The pattern repeats after fifty levels: 56 is 6 + 50, so offset 0 again, and 57 is offset 1.
  EXPECT_TRUE(IsMiniBossLevel(56, 0, config));
  EXPECT_FALSE(IsMiniBossLevel(57, 0, config));
}

TEST_F(MiniBossScheduleTest, ForcedLevelsHoldWhateverTheSeed) {
  ABTestingMiniBossesConfig config;
  for (int32_t seed : {0, 1, 77, 123456, -5}) {
    auto schedule = BuildSchedule(config, seed);
    for (int32_t offset : {0, 4, 9}) EXPECT_TRUE(schedule[offset]) << seed;
    // These are the direct neighbours of the forced offsets, which stay free for every seed.
    for (int32_t offset : {1, 3, 5, 8, 10}) EXPECT_FALSE(schedule[offset]) << seed;
  }
  Reset();
  EXPECT_FALSE(IsMiniBossLevel(5, 0, config));
  // Forced offsets hold in the second round too: 60 is 56 + 4 and 65 is 56 + 9.
  EXPECT_TRUE(IsMiniBossLevel(60, 0, config));
  EXPECT_TRUE(IsMiniBossLevel(65, 0, config));
}

// Pulling neighbours apart loses some; placing them again must place every
// one of them, never count one that was already there.
TEST_F(MiniBossScheduleTest, EveryMiniBossIsPlacedWhenThereIsRoom) {
  ABTestingMiniBossesConfig config;
  config.forcedMiniBossLevels.clear();
  for (int32_t seed : {0, 1, 2, 3, 42}) {
    auto schedule = BuildSchedule(config, seed);
    EXPECT_EQ(std::count(schedule.begin(), schedule.end(), true), 20) << seed;
  }
}

// With as many mini-bosses asked for as there are offsets, spacing wins over the count: 25 even
// offsets plus offset 49 make 26, and 48 and 49 are the one adjacent pair.
TEST_F(MiniBossScheduleTest, AFullScheduleKeepsEvenOffsetsAndTheLastPair) {
  ABTestingMiniBossesConfig config;
  config.numberOfBossesPerFiftyLevels = 50;
  config.forcedMiniBossLevels.clear();
  auto schedule = BuildSchedule(config, 3);
  for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(schedule[i], i % 2 == 0 || i == 49) << i;
}

TEST_F(MiniBossScheduleTest, SwitchedOffOrBeforeTheStartNeverAMiniBoss) {
  ABTestingMiniBossesConfig config;
  config.useMiniBosses = false;
  // Level 6 is a mini-boss level for seed 0 by default, so only the switch can make this false.
  EXPECT_FALSE(IsMiniBossLevel(6, 0, config));
  config.useMiniBosses = true;
  EXPECT_FALSE(IsMiniBossLevel(0, 0, config));
}

}  // namespace
