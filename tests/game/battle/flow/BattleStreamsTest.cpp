// Played battles seeded from a fixed sequence take the same seeds again.
#include <gtest/gtest.h>

#include "game/battle/flow/BattleStreams.h"
#include "support/EngineTest.h"

namespace {

class BattleStreamsTest : public testing_support::EngineTest {};

TEST_F(BattleStreamsTest, SeededPlayedBattlesRepeatTheirSeeds) {
  BattleStreams::SeedPlayedBattles(42);
  const uint64_t first = BattleStreams::NewBattleSeed();
  const uint64_t second = BattleStreams::NewBattleSeed();
  EXPECT_NE(first, second);
  BattleStreams::SeedPlayedBattles(42);
  EXPECT_EQ(BattleStreams::NewBattleSeed(), first);
  EXPECT_EQ(BattleStreams::NewBattleSeed(), second);
}

}  // namespace
