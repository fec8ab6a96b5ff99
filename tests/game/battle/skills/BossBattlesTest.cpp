#include <gtest/gtest.h>

#include <string>

#include "game/battle/flow/sim/SimHost.h"

namespace {

// The authored first level whose one fight is grunts and waves before the boss, which stands where a fight's structure stands.
SimResult BossBattle(const std::string& boss, uint64_t seed) {
  ScriptableLevel level;
  EXPECT_TRUE(SimContent::LoadLevel(SimContent::LevelPaths(true).at(0), level));
  auto fight = std::make_shared<FightDetail>(20);
  for (float delay : {0.0f, 1.0f, 2.0f, 6.0f, 7.0f, 8.0f})
    fight->Enemies.emplace_back(SimContent::Resolve("ZombieGrunt"), delay, false);
  for (auto& e : fight->Enemies) e.Power = 100;
  fight->Structure = SimContent::Resolve(boss);
  level.DoUseCustomFights = true;
  level.Fights = {fight};
  SimOptions options;
  options.seed = seed;
  options.allies = SimContent::Loadout("BoneArcher,Caveman,Spartan");
  options.maxFrames = 60 * 120;
  return SimHost::Run(level, options);
}

// Named boss battles and their digests. A change of the simulation changes
// these constants, and its commit says why.
TEST(BossBattlesTest, EachBossFightsItsNamedBattlesWhichDifferBySeedAndReplayBitForBit) {
  struct Named {
    const char* boss;
    uint64_t seven, eight;
  };
  const Named battles[] = {
      {"WolfBoss", 0x4d04bf89b1467027ull, 0x330d5ac2cef17a91ull},
      {"DraculaBoss", 0x85f4c9cd3150008eull, 0x389ecc29adff2160ull},
      {"RobotBossTwo", 0x25fe91b09ac5100full, 0x3f6df5e43b3c2d3bull},
      {"RobotBossThree", 0x02df9195a93adeb7ull, 0x3268adbd5803a2fdull},
      {"KingRat", 0xe91ef300f77cf3a7ull, 0x4d8276eeb1624300ull},
      {"FrostQueen", 0x16021b60b7a6bd30ull, 0xbffb1534faef75e6ull},
      {"TowerOfSkulls", 0x0c13a66b2a0e88c0ull, 0xf146c9d6848fdd8dull},
  };
  for (const Named& n : battles) {
    SCOPED_TRACE(n.boss);
    const SimResult seven = BossBattle(n.boss, 7);
    const SimResult eight = BossBattle(n.boss, 8);
    EXPECT_NE(seven.digest, eight.digest);
    EXPECT_EQ(BossBattle(n.boss, 7).digest, seven.digest);
    EXPECT_EQ(seven.digest, n.seven) << std::hex << seven.digest << " " << seven.result << " " << std::dec << seven.frames;
    EXPECT_EQ(eight.digest, n.eight) << std::hex << eight.digest << " " << eight.result << " " << std::dec << eight.frames;
  }
}

}  // namespace
