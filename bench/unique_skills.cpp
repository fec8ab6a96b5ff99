// Unique skills: one frame of a laser firing at 200 enemies in front of its
// troop, one sweep of the Samurai's dash over a 16-unit path against 200
// enemies it never reaches (each check walks the whole path in tenths of a
// unit), three minutes of 40 allies of the unique-skill kinds against a
// steady line of grunts, and one frame of 200 such allies against 200 grunts.
#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <vector>

#include "bench/ManualEngine.h"
#include "game/battle/skills/charge/ChargeSkills.h"
#include "game/battle/skills/ranged/RangedSpecialSkills.h"
#include "game/battle/troops/TroopHealthController.h"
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

// The kinds whose skills are the unique attacks, healers and strikes.
const char* const kUniqueKinds[] = {"BoneArcher", "BeamBot",          "Firefly", "FireDropper", "Frankenstein",
                                    "DeathKnight", "Rex",             "Samurai", "Sharkbite",   "JetpackMercenary",
                                    "Vulcan",     "Flubber",          "Valkyrie", "MechaFairy", "Mummy",
                                    "Whisper"};

void Allies(troop_tests::TroopScene& scene, int count, double health) {
  constexpr int kinds = static_cast<int>(std::size(kUniqueKinds));
  for (int i = 0; i < count; ++i)
    scene.Spawn(kUniqueKinds[i % kinds], true, {-8 + 0.02f * static_cast<float>(i), -1, 0})
        ->HealthController()
        ->SetHealth(health);
}

// Budget: 250 ms wall for the three minutes.
void BM_ArenaThreeMinutes40UniqueAllies(benchmark::State& state) {
  int64_t kills = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Host host;
      troop_tests::TroopScene scene(5);
      host.Frame();
      Allies(scene, 40, 1e9);
      state.ResumeTiming();
      for (int frame = 0; frame < 180 * 60; ++frame) {
        // A grunt comes in from the right for each one that fell: the allies always have 40 to fight.
        while (scene.battle.enemies.size() < 40) {
          scene.Spawn("ZombieGrunt", false, {8, -1, 0});
          ++kills;
        }
        host.Frame();
      }
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["grunts_per_battle"] = static_cast<double>(kills) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ArenaThreeMinutes40UniqueAllies)->Unit(benchmark::kMillisecond)->Iterations(3);

// Budget: 1.5 ms per frame, the troops' own.
void BM_Frame200UniqueAlliesAgainst200(benchmark::State& state) {
  Host host;
  troop_tests::TroopScene scene(6);
  host.Frame();
  Allies(scene, 200, 1e12);
  for (int i = 0; i < 200; ++i)
    scene.Spawn("ZombieGrunt", false, {2 + 0.03f * static_cast<float>(i), -1, 0})->HealthController()->SetHealth(1e12);
  for (int i = 0; i < 120; ++i) host.Frame();  // into the fight: skills built, troops met
  for (auto _ : state) host.Frame();
  state.counters["units"] = static_cast<double>(scene.battle.allies.size() + scene.battle.enemies.size());
}
BENCHMARK(BM_Frame200UniqueAlliesAgainst200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
