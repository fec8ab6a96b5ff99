/*
 * Fights the same large battle several times and compares digests of each frame's units, so a
 * single differing position or health bit shows. Each run resets the engine first, leaving the
 * seed as the only intended difference.
 */
#include <cstdint>
#include <cstring>

#include "support/EngineTest.h"
#include "tests/game/battle/troops/TroopArmies.h"

namespace {

class TroopDeterminismTest : public testing_support::EngineTest {
 protected:
  // 200 against 200 for 60 s of 1/60 frames; the digest of every frame's units.
  uint64_t Battle(uint64_t seed) {
    engine::ResetEngine();
    // The clock is set again after each reset, before the scene is built.
    engine::Time::SetClock(&clock);
    troop_tests::TroopScene scene(seed);
    Frames(2);
    troop_tests::SpawnArmies(scene, 200);
    troop_tests::BattleDigest digest;
    for (int frame = 0; frame < 60 * 60; ++frame) {
      Frame();
      digest.Add(scene.battle);
    }
    survivors = scene.battle.allies.size() + scene.battle.enemies.size();
    return digest.value;
  }
  size_t survivors = 0;
};

TEST_F(TroopDeterminismTest, TheSameSeedGivesTheSameBattleAndAnotherSeedAnother) {
  uint64_t first = Battle(7);
  size_t firstSurvivors = survivors;
  EXPECT_EQ(Battle(7), first);
  EXPECT_EQ(survivors, firstSurvivors);
  EXPECT_NE(Battle(8), first);
}

}  // namespace
