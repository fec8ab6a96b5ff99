#include <gtest/gtest.h>

#include "tests/game/battle/flow/sim/ArenaBattle.h"

namespace {

// One named arena battle per family of unique skills, the family's kind
// leading the enemies' fight. A change of the simulation changes these
// constants, and its commit says why.
TEST(UniqueSkillBattlesTest, EachFamilyFightsItsNamedBattleAndTheNextSeedFightsAnother) {
  struct Named {
    const char* family;
    const char* loadout;
    const char* enemy;
    uint64_t seed;
    uint64_t digest;
  };
  const Named battles[] = {
      {"melee hit modifiers", "Caveman", "Rex", 7, 0xe93cab254b21cc00ull},
      {"bursts", "Caveman,BoneArcher", "Valkyrie", 7, 0xc38ab2357aa95bc4ull},
      {"bursts", "Caveman", "Flubber", 7, 0xde86e5df64d3dbeaull},
      {"bursts", "Caveman", "Vulcan", 7, 0x4fcea1fe20bc0337ull},
      {"bursts", "Caveman", "JetpackMercenary", 7, 0x0ecad6d9460a7e5aull},
      {"special ranged", "BoneArcher,Caveman", "Anubis", 7, 0xdbd91c2742a06df2ull},
      {"special ranged", "Caveman", "BeamBot", 7, 0x84483ed745b2e713ull},
      {"special ranged", "Caveman", "Firefly", 7, 0x86171c987112fb05ull},
      {"special ranged", "Caveman", "FireDropper", 7, 0xd26f42efcd70b1d0ull},
      {"area strikes", "Caveman,BoneArcher", "Frankenstein", 7, 0x1d042dc802ba86cfull},
      {"area strikes", "Caveman", "DeathKnight", 7, 0x882f58237c16d34full},
      {"healers", "Caveman,Mummy", "MechaFairy", 7, 0xa36009e2b72746a0ull},
      {"healers", "Caveman", "Whisper", 7, 0x03ff1f351cbf4a2full},
      {"charges and dashes", "Samurai,Caveman", "Minotaur", 7, 0xdf59c8c058d85eb4ull},
      {"Sharkbite", "Caveman,BoneArcher", "Sharkbite", 7, 0x60112bb337f29f02ull},
  };
  for (const Named& n : battles) {
    SCOPED_TRACE(testing::Message() << n.family << ": " << n.loadout << " against " << n.enemy);
    const SimResult battle = sim_tests::Battle(n.loadout, n.seed, n.enemy);
    EXPECT_EQ(battle.digest, n.digest) << std::hex << battle.digest << " " << battle.result;
    EXPECT_EQ(sim_tests::Battle(n.loadout, n.seed, n.enemy).digest, battle.digest) << "the seed replays it";
    EXPECT_NE(sim_tests::Battle(n.loadout, n.seed + 1, n.enemy).digest, battle.digest);
  }
}

}  // namespace
