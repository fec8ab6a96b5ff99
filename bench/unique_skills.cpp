// Unique skills: one frame of a laser firing at 200 enemies in front of its
// troop, and one sweep of the Samurai's dash over a 16-unit path against 200
// enemies it never reaches (each check walks the whole path in tenths of a
// unit).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/ManualEngine.h"
#include "game/battle/skills/charge/ChargeSkills.h"
#include "game/battle/skills/ranged/RangedSpecialSkills.h"
#include "tests/game/battle/troops/TroopTestSupport.h"

namespace {

using Host = bench::ManualEngine;

// 200 enemies that stand still with health to spare, from x `from` on.
void Posts(troop_tests::TroopScene& scene, float from) {
  for (int i = 0; i < 200; ++i) scene.Target(from + 0.01f * static_cast<float>(i), 1e12);
}

void BM_LaserFrameAgainst200(benchmark::State& state) {
  Host host;
  troop_tests::TroopScene scene(3);
  host.Frame();
  TroopController* shooter = scene.Spawn("Caveman", true, {-8, -1, 0});
  Posts(scene, 2);
  host.Frame();
  host.Frame();
  SkillLaserAttack laser(*shooter, nullptr, nullptr, 0, 1e9f, 0, 0, 1, 1);
  laser.Execute(*shooter, [] {});
  for (auto _ : state) laser.Update();
  state.counters["enemies"] = static_cast<double>(scene.battle.enemies.size());
}
BENCHMARK(BM_LaserFrameAgainst200)->Unit(benchmark::kMicrosecond);

void BM_SamuraiSweepAgainst200(benchmark::State& state) {
  Host host;
  troop_tests::TroopScene scene(4);
  host.Frame();
  TroopController* samurai = scene.Spawn("Samurai", true, {8, -1, 0});
  Posts(scene, 9.5f);  // beyond the path's reach: every check walks it whole
  host.Frame();
  host.Frame();
  samurai->GetTransform().SetPosition({8, -1, 0});
  SkillSamuraiDash dash(*samurai, SamuraiComponent{}, {});
  dash.SetPathStart({-8, -1});
  for (auto _ : state) {
    int inRange = 0;
    for (TroopController* enemy : scene.battle.enemies) inRange += dash.IsInRange(*enemy) ? 1 : 0;
    benchmark::DoNotOptimize(inRange);
  }
}
BENCHMARK(BM_SamuraiSweepAgainst200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
