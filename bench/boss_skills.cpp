// The hand-written boss skills: a three-minute battle of the Frost Queen and
// the King Rat with their summons, from start to end; and the skill update of
// 400 troops whose skills listen to their health thresholds.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/battle/flow/sim/SimHost.h"
#include "game/battle/troops/TroopCombatController.h"
#include "tests/game/battle/troops/TroopTestSupport.h"
#include "bench/ManualEngine.h"

namespace {

// Budget: 300 ms wall for the three minutes.
void BM_FrostQueenAndKingRatBattle(benchmark::State& state) {
  ScriptableLevel level;
  SimContent::LoadLevel(SimContent::LevelPaths(true).at(0), level);
  auto fight = std::make_shared<FightDetail>(20);
  fight->Enemies.emplace_back(SimContent::Resolve("FrostQueen"), 0.0f, false);
  fight->Enemies.emplace_back(SimContent::Resolve("KingRat"), 0.5f, false);
  for (int i = 0; i < 30; ++i) fight->Enemies.emplace_back(SimContent::Resolve("ZombieGrunt"), 2.0f + i * 0.5f, false);
  for (auto& e : fight->Enemies) e.Power = 2000;  // the bosses outlast the three minutes
  level.DoUseCustomFights = true;
  level.Fights = {fight};
  SimOptions options;
  options.seed = 7;
  options.allies = SimContent::Loadout("BoneArcher,Caveman,Spartan");
  options.maxFrames = 60 * 180;
  options.revives = 1000;  // a lost base is revived, so the battle runs its three minutes
  int64_t frames = 0;
  for (auto _ : state) frames = SimHost::Run(level, options).frames;
  state.counters["simulated_s"] = static_cast<double>(frames) / 60.0;
}
BENCHMARK(BM_FrostQueenAndKingRatBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

// Budget: 0.3 ms per frame.
void BM_SkillUpdate400ThresholdTroops(benchmark::State& state) {
  bench::ManualEngine host;
  troop_tests::TroopScene scene(11);
  host.Frame();
  std::vector<TroopController*> troops;
  for (int i = 0; i < 400; ++i)
    troops.push_back(scene.Spawn(i % 2 ? "RobotBossTwo" : "RobotBossThree", false,
                                 {2.0f + 0.01f * static_cast<float>(i), -1, 0}));
  for (int i = 0; i < 3; ++i) host.Frame();
  for (auto _ : state)
    for (TroopController* t : troops) t->CombatController()->SkillController().Update();
}
BENCHMARK(BM_SkillUpdate400ThresholdTroops)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
