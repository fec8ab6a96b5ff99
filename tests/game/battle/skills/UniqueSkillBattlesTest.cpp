/*
 * Fights whole simulated battles and compares each one's digest with a stored constant, so a
 * change in how a skill plays out shows as a different number. A row names the loadout, the
 * leading enemy and the seed. The digest tells that a battle changed, not where, so the finer
 * skill tests are the place to look for the cause.
 */
#include <gtest/gtest.h>

#include "tests/game/battle/flow/sim/ArenaBattle.h"

namespace {

// One named arena battle per family of unique skills, the family's kind
// leading the enemies' fight. A change of the simulation changes these
// constants, and its commit says why.
TEST(UniqueSkillBattlesTest, EachFamilyFightsItsNamedBattleAndTheNextSeedFightsAnother) {
  // The family only labels a failure; the loadout, enemy and seed decide the battle.
  struct Named {
    const char* family;
    const char* loadout;
    const char* enemy;
    uint64_t seed;
    uint64_t digest;
  };
  const Named battles[] = {
      {"melee hit modifiers", "Caveman", "Rex", 7, 0x7ca0fe285d0dbdbcull},
      {"bursts", "Caveman,BoneArcher", "Valkyrie", 7, 0xa5c68adfbf04a714ull},
      {"bursts", "Caveman", "Flubber", 7, 0xd980e86f660a93d1ull},
      {"bursts", "Caveman", "Vulcan", 7, 0xf65340e9002efc06ull},
      {"bursts", "Caveman", "JetpackMercenary", 7, 0xd6e50668989cb9e8ull},
      {"special ranged", "BoneArcher,Caveman", "Anubis", 7, 0x7c1db851cab56e0cull},
      {"special ranged", "Caveman", "BeamBot", 7, 0x8027aa68e1ce44e7ull},
      {"special ranged", "Caveman", "Firefly", 7, 0xdaa523fe5d1c951eull},
      {"special ranged", "Caveman", "FireDropper", 7, 0x3f521d5a9791514eull},
      {"area strikes", "Caveman,BoneArcher", "Frankenstein", 7, 0x414d6f8742e36d14ull},
      {"area strikes", "Caveman", "DeathKnight", 7, 0x23d70a21decc8b46ull},
      {"healers", "Caveman,Mummy", "MechaFairy", 7, 0xd48f4097fb6ef752ull},
      {"healers", "Caveman", "Whisper", 7, 0xc385852ef37625bfull},
      {"charges and dashes", "Samurai,Caveman", "Minotaur", 7, 0xcfdeb4d31e78d344ull},
      {"Sharkbite", "Caveman,BoneArcher", "Sharkbite", 7, 0x7f2a4d68cf146679ull},
  };
  for (const Named& n : battles) {
    SCOPED_TRACE(testing::Message() << n.family << ": " << n.loadout << " against " << n.enemy);
    const SimResult battle = sim_tests::Battle(n.loadout, n.seed, n.enemy);
    // A mismatch prints the new digest in hex, the notation used in the table.
    EXPECT_EQ(battle.digest, n.digest) << std::hex << battle.digest << " " << battle.result;
    // Both runs share one process, so state leaking from one battle into the next would break this
    // replay.
    EXPECT_EQ(sim_tests::Battle(n.loadout, n.seed, n.enemy).digest, battle.digest) << "the seed replays it";
    // Guards against a seed that is ignored, which the two checks above would not notice.
    EXPECT_NE(sim_tests::Battle(n.loadout, n.seed + 1, n.enemy).digest, battle.digest);
  }
}

}  // namespace
