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
      {"WolfBoss", 0x1af261133506750cull, 0x55d174c77f9e89baull},
      {"DraculaBoss", 0xe9b184665a8047c9ull, 0xd79c2ec7d9486310ull},
      {"RobotBossTwo", 0x37e390a75a85dad3ull, 0xd9e99e3f95cb242eull},
      {"RobotBossThree", 0xf2ed709e738bdf97ull, 0xf625d64d909e6e33ull},
      {"KingRat", 0xa2c7b9eb51eabde9ull, 0x40a6a2adae1e32cfull},
      {"FrostQueen", 0x0a8beebe712a352full, 0x79cd25b413b5672full},
      {"TowerOfSkulls", 0x5adc64441bbade03ull, 0x6fcc739ea58be041ull},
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
