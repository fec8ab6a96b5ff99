#include <gtest/gtest.h>

#include <sstream>

#include "engine/log/Log.h"
#include "game/battle/flow/sim/ScriptedSpellCaster.h"
#include "game/battle/flow/sim/SimHost.h"
#include "game/battle/flow/sim/SimulateCommand.h"
#include "tests/game/battle/flow/sim/ArenaBattle.h"

namespace {

using sim_tests::Battle;

TEST(SpellSimulationTest, ALoadoutNamesSpellGearsWithTheirPeriod) {
  std::string unknown;
  const std::vector<SimSpell> spells = SimContent::Spells("Caveman,GearFire@3,GearArrow@1.5", &unknown);
  ASSERT_EQ(spells.size(), 2u);
  EXPECT_EQ(spells[0].templatePath, "Spells/Fireball");
  EXPECT_EQ(spells[0].every, 3);
  EXPECT_EQ(spells[1].templatePath, "Spells/Arrow");
  EXPECT_EQ(spells[1].every, 1.5f);
  EXPECT_TRUE(unknown.empty());
  EXPECT_EQ(SimContent::Loadout("Caveman,GearFire@3").size(), 1u);
  for (const char* bad : {"GearFire@0", "GearFire@x", "GearFire@", "GearCaveman@3", "Nothing@3"}) {
    std::string named;
    EXPECT_TRUE(SimContent::Spells(bad, &named).empty()) << bad;
    EXPECT_EQ(named, bad);
  }
}

// Named battles of spell gears on the first authored level and their
// digests. A change of the simulation changes these constants, and its
// commit says why.
TEST(SpellSimulationTest, SpellGearsFightTheirNamedBattles) {
  struct Named {
    const char* loadout;
    uint64_t seed;
    const char* result;
    uint64_t digest;
  };
  const Named battles[] = {
      {"GearFire@3", 7, "win", 0xcae0ceb7d9d81ac1ull},
      {"GearArrow@1.5", 7, "win", 0x12c157872f0a65c7ull},
      {"Caveman,GearFrost@2,GearPoison@4", 7, "win", 0x1257c8f2dd555a00ull},
      {"GearAsteroid@1,GearAsteroid@1.05,GearTNT@2", 7, "win", 0x22f94ca9d72b78abull},
  };
  // Without its spells the first battle is another: they take part.
  EXPECT_NE(Battle("", 7).digest, battles[0].digest);
  for (const Named& n : battles) {
    SCOPED_TRACE(testing::Message() << n.loadout << " seed " << n.seed);
    SimResult battle = Battle(n.loadout, n.seed);
    EXPECT_EQ(battle.result, n.result);
    EXPECT_EQ(battle.digest, n.digest) << std::hex << battle.digest;
    EXPECT_EQ(Battle(n.loadout, n.seed).digest, battle.digest) << "a second battle in the process replays the first";
    EXPECT_NE(Battle(n.loadout, n.seed + 1).digest, battle.digest);
  }
}

// `brassmoor --simulate 1 --loadout GearFire@3 --seed 7` repeats its battle
// and spells of a template the battle does not know are refused.
TEST(SpellSimulationTest, TheCommandCastsTheLoadoutsSpells) {
  auto line = [](const std::string& loadout) {
    std::ostringstream out, err;
    const int status = RunSimulateCommand({.level = 1, .seed = 7, .loadout = loadout}, out, err);
    std::string first;
    std::getline(std::istringstream(out.str() + err.str()) >> std::ws, first);
    return std::pair{status, first};
  };
  const auto fire = line("GearFire@3");
  EXPECT_EQ(fire.first, 0);
  EXPECT_EQ(line("GearFire@3"), fire);
  EXPECT_NE(line("GearArrow@3").second, fire.second);
  EXPECT_EQ(line("GearFire@-1"),
            (std::pair{2, std::string("brassmoor: --loadout names no spell gear with a period GearFire@-1")}));
}

}  // namespace
