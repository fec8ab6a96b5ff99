// The display stats of a gear at a power, from the shipped gear balancing.
#include <gtest/gtest.h>

#include "game/meta/collection/stats/StatCalculator.h"

namespace {

using Gameplay::Stats::StatCalculator::GetStats;

// Asks GetStats for a gear's display stats at a given power and checks both the values and which
// stats are present, since a stat that does not apply is left out and not shown as zero. The
// records set nothing but an item id, so the figures follow from that id's balancing and the power
// passed in.
GearSerializer Of(ItemNames id) { return GearSerializer{.Id = static_cast<int32_t>(id)}; }

TEST(StatCalculatorTest, ATroopGearShowsItsProductionCombatAndHealth) {
  StatsContainer stats = GetStats(Of(ItemNames::GearCaveman), 100);
  EXPECT_NEAR(stats[StatNames::SPAWN_RATE].Value(), 1.0 / 0.5, 1e-4);
  EXPECT_DOUBLE_EQ(stats[StatNames::COOLDOWN].Value(), 0.5);
  EXPECT_EQ(stats[StatNames::DAMAGE].Value(), 50);
  EXPECT_EQ(stats[StatNames::HEALTH].Value(), 200);
  EXPECT_DOUBLE_EQ(stats[StatNames::CRIT_MULTIPLIER].Value(), 1.5);
  // Damage is half the power for this gear: 50 at 100, 150 at 300.
  EXPECT_EQ(GetStats(Of(ItemNames::GearCaveman), 300)[StatNames::DAMAGE].Value(), 150) << "power scales it";
}

TEST(StatCalculatorTest, DamageOverTimeReplacesTheHitDamageRoundedHalfToEven) {
  // 30 damage a hit, 0.2 of it a second.
  StatsContainer stats = GetStats(Of(ItemNames::GearFire), 100);
  EXPECT_EQ(stats[StatNames::DAMAGE].Value(), 6);
  EXPECT_FALSE(stats.HasStat(StatNames::HEALTH));
}

TEST(StatCalculatorTest, AGearThatNeedsNoProductionHasNoSpawnRate) {
  StatsContainer stats = GetStats(Of(ItemNames::GearProductionOne), 100);
  EXPECT_FALSE(stats.HasStat(StatNames::SPAWN_RATE)) << "1 / 0 is no rate to show";
  EXPECT_TRUE(stats.HasStat(StatNames::COOLDOWN));
  EXPECT_FALSE(stats.HasStat(StatNames::DAMAGE));
}

}  // namespace
