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
      {"WolfBoss", 0x38f66750cd1106f1ull, 0xfb04314c3ef1956bull},
      {"DraculaBoss", 0xa1f23d740a710407ull, 0x1afca0759fcf8a02ull},
      {"RobotBossTwo", 0xae50c9d4c11c10c2ull, 0xbdd12adc613cffedull},
      {"RobotBossThree", 0x0eb90a656c325b28ull, 0x8170412a0c149b26ull},
      {"KingRat", 0xb245f1161303afa4ull, 0x5782c91cca22a391ull},
      {"FrostQueen", 0xadefb597c304c21dull, 0xe9d0b8396dc29b29ull},
      {"TowerOfSkulls", 0x1343811e2dc911e7ull, 0xf00e42301342875eull},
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
  EXPECT_NE(out.str().find(R"("digest":"38f66750cd1106f1")"), std::string::npos) << out.str();
  std::ostringstream none, why;
  EXPECT_EQ(RunSimulateCommand({.level = 1, .seed = 7, .loadout = "Caveman", .boss = "NoSuchBoss"}, none, why), 2);
  EXPECT_NE(why.str().find("--boss names no troop NoSuchBoss"), std::string::npos) << why.str();
}

}  // namespace
