#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/battle/flow/sim/SimulateCommand.h"
#include "tests/game/battle/flow/sim/ArenaBattle.h"

namespace {

using sim_tests::BossBattle;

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

// The command line runs the same named battles: the wolf's at seed 7 prints
// the digest above; a boss that names no troop is refused.
TEST(BossBattlesTest, TheSimulateCommandRunsANamedBossBattle) {
  std::ostringstream out, err;
  ASSERT_EQ(RunSimulateCommand({.level = 1, .seed = 7, .loadout = "BoneArcher,Caveman,Spartan", .boss = "WolfBoss"},
                               out, err),
            0)
      << err.str();
  EXPECT_NE(out.str().find(R"("digest":"4d04bf89b1467027")"), std::string::npos) << out.str();
  std::ostringstream none, why;
  EXPECT_EQ(RunSimulateCommand({.level = 1, .seed = 7, .loadout = "Caveman", .boss = "NoSuchBoss"}, none, why), 2);
  EXPECT_NE(why.str().find("--boss names no troop NoSuchBoss"), std::string::npos) << why.str();
}

}  // namespace
