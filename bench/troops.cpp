// Troop combat: one frame of 200 allies against 200 enemies (walking,
// pushing, melee with cleave 2, every fifth unit ranged with projectiles,
// health bars and labels off), with the heap allocations per frame counted;
// and a simulated three-minute battle (five fights of 30 enemies, allies
// arriving at 2 a second) with its wall time and peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/battle/troops/TroopCombatController.h"
#include "tests/game/battle/troops/TroopArmies.h"
#include "bench/AllocationCounter.h"
#include "bench/ManualEngine.h"

namespace {

using Host = bench::ManualEngine;

void BM_CombatFrame400(benchmark::State& state) {
  Host host;
  troop_tests::TroopScene scene(11);
  host.Frame();
  host.Frame();
  troop_tests::SpawnArmies(scene, 200);
  for (int i = 0; i < 3; ++i) host.Frame();  // skill lists are built
  // Everyone stands the whole run, so every frame has 400 units fighting.
  for (auto* side : {&scene.battle.allies, &scene.battle.enemies})
    for (TroopController* t : *side) {
      t->HealthController()->SetHealth(1e12);
      t->CombatController()->SkillController().ActivateCleave(1.0f, 2);
    }
  // Warm-up: the armies meet, and the projectile pools grow to the most
  // shots ever in flight at once.
  for (int i = 0; i < 600; ++i) host.Frame();
  uint64_t before = bench::allocations.load();
  int64_t frames = 0;
  for (auto _ : state) {
    host.Frame();
    ++frames;
  }
  state.counters["units"] = static_cast<double>(scene.battle.allies.size() + scene.battle.enemies.size());
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocations.load() - before) / static_cast<double>(std::max<int64_t>(frames, 1));
}
BENCHMARK(BM_CombatFrame400)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ThreeMinuteBattle(benchmark::State& state) {
  for (auto _ : state) {
    Host host;
    troop_tests::TroopScene scene(5);
    host.Frame();
    host.Frame();
    const char* enemies[] = {"ZombieGrunt", "Skeleton", "CaveBat", "Tribe", "ZombieBrute", "WolfOne"};
    const char* allies[] = {"Caveman", "Spartan", "BoneArcher", "Viking"};
    int spawned = 0;
    for (int frame = 0; frame < 180 * 60; ++frame) {
      // Five fights of 30 enemies, one every 36 s, spawned over their first 6 s.
      int inFight = frame % (36 * 60);
      if (inFight < 6 * 60 && inFight % 12 == 0) {
        scene.Spawn(enemies[spawned % 6], false, {9.2f, -2.0f + static_cast<float>(spawned % 10) * 0.2f, 0}, 60);
        ++spawned;
      }
      if (frame % 30 == 0)
        scene.Spawn(allies[(frame / 30) % 4], true, {-9.2f, -2.0f + static_cast<float>(frame % 11) * 0.18f, 0}, 60);
      host.Frame();
    }
    benchmark::DoNotOptimize(scene.battle.baseDamage);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ThreeMinuteBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
