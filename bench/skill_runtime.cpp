// The data-driven skill runtime: 400 running sequences stepped at 60 frames
// per second; building one execution of a 10-action skill, with its heap
// allocations counted; ClosestTroop over 200 candidates; CheckOnce of a
// three-deep condition group; 1,000 live simple projectiles scanning 200
// enemies; one combat frame of 200 data-driven Ninjas against 200 enemies;
// and the Ninja's named battle from start to end.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/core/sequences/SequenceService.h"
#include "game/battle/flow/sim/SimHost.h"
#include "game/battle/troops/skillsystem/TroopAIModule.h"
#include "game/battle/troops/skillsystem/actions/FlowActions.h"
#include "game/battle/troops/skillsystem/projectiles/ProjectileService.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/kernel/BaseGameContext.h"
#include "tests/game/battle/troops/skillsystem/SkillTestSupport.h"
#include "tests/game/battle/troops/TroopTestSupport.h"
#include "bench/AllocationCounter.h"
#include "bench/ManualEngine.h"

namespace {

using Host = bench::ManualEngine;

// Each of the 400 runners gets its own action list from CreateActions, while the record, the unit
// and the parameter container are shared by all.
void BM_RunningSequences400(benchmark::State& state) {
  Host host;
  SequenceService sequences;
  skill_tests::FakeUnit unit;
  auto parameters = std::make_shared<ParametersContainer>();
  // A wait of 1e9 seconds, stepped by 1/60 s, needs 6e10 updates to run out, so no sequence ends
  // and each timed frame steps the full 400.
  ActionDataList records{std::make_shared<WaitActionData>(1e9f)};
  for (int i = 0; i < 400; ++i)
    sequences.StartNewSequence(
        std::make_shared<ActionSequenceRunner>(CreateActions(records, unit.References(), parameters), "Bench", nullptr));
  for (auto _ : state) {
    sequences.Update(1.0f / 60.0f);
    host.Frame();  // the frame's async step, where the waits' checks run
  }
}
BENCHMARK(BM_RunningSequences400)->Unit(benchmark::kMicrosecond);

// Only creation is measured: the actions are never started, and no engine is set up. Each pass
// also releases its list, as `actions` goes out of scope inside the loop.
void BM_BuildTenActionExecution(benchmark::State& state) {
  skill_tests::FakeUnit unit;
  auto parameters = std::make_shared<ParametersContainer>();
  // The records keep the addresses of these two locals, so both must stay alive for as long as
  // actions are built from the records.
  FloatParameter value("Value");
  TroopParameter troop("Troop");
  auto set = std::make_shared<SetFloatParameterData>();
  set->_parameter = &value;
  auto add = std::make_shared<FloatOperationData>();
  add->ValueInput = &value;
  auto copy = std::make_shared<CopyTargetsData>(TargetParameter(&troop), TargetParameter(&troop));
  auto wait = std::make_shared<WaitActionData>(0.5f);
  auto branch = std::make_shared<ConditionalActionData>();
  branch->Condition = std::make_shared<AlwaysTrueData>();
  branch->ActionsOnTrue = {wait};
  // Ten entries made from five records: the wait stands here three times, and once more inside the
  // branch.
  ActionDataList records{set, add, wait, copy, add, wait, branch, set, copy, wait};
  // Read after the records exist, so that their own make_shared calls stay out of the count.
  uint64_t before = bench::allocations.load();
  int64_t builds = 0;
  for (auto _ : state) {
    ActionList actions = CreateActions(records, unit.References(), parameters);
    benchmark::DoNotOptimize(actions.data());
    ++builds;
  }
  // Allocations per build, so 500 builds with 10,000 allocations would show 20. The max with 1
  // keeps the division defined when no pass has run.
  state.counters["allocs_per_execution"] =
      static_cast<double>(bench::allocations.load() - before) / static_cast<double>(std::max<int64_t>(builds, 1));
}
BENCHMARK(BM_BuildTenActionExecution)->Unit(benchmark::kMicrosecond);

void BM_ClosestTroopOver200(benchmark::State& state) {
  Host host;
  troop_tests::TroopScene scene(3);
  host.Frame();
  host.Frame();
  TroopController* ninja = scene.Spawn("Ninja", true, {-8, -1, 0});
  // The enemies stand from x = -6 to -6 + 0.07 * 199 = 7.93, which is 2 to 15.93 units from the
  // Ninja. All 200 lie inside the range of 100, so range rejects none of them. No frame runs in
  // the timed loop, so each search meets the same positions.
  for (int i = 0; i < 200; ++i) scene.Spawn("ZombieGrunt", false, {-6.0f + 0.07f * static_cast<float>(i), -1, 0});
  ParametersContainer parameters;
  TroopParameter output("Output");
  ClosestTroop closest;
  closest._maxRange = 100.0f;
  closest._targetOutput = &output;
  for (auto _ : state) benchmark::DoNotOptimize(closest.TryFindTarget(*ninja->AIModule, parameters));
}
BENCHMARK(BM_ClosestTroopOver200)->Unit(benchmark::kMicrosecond);

// The nesting is And(Or(And(true, true), true), true). With every leaf true, no And group can be
// settled early by a false condition. The condition is created once, before the loop, so only the
// check is timed.
void BM_CheckOnceThreeDeep(benchmark::State& state) {
  skill_tests::FakeUnit unit;
  auto inner = std::make_shared<AndGroupConditionData>();
  inner->_conditions = {std::make_shared<AlwaysTrueData>(), std::make_shared<AlwaysTrueData>()};
  auto middle = std::make_shared<OrGroupConditionData>();
  middle->_conditions = {inner, std::make_shared<AlwaysTrueData>()};
  AndGroupConditionData outer;
  outer._conditions = {middle, std::make_shared<AlwaysTrueData>()};
  auto condition = outer.CreateCondition(std::make_shared<ParametersContainer>(), {&unit, &unit});
  for (auto _ : state) benchmark::DoNotOptimize(condition->CheckOnce());
}
BENCHMARK(BM_CheckOnceThreeDeep)->Unit(benchmark::kMicrosecond);

void BM_Projectiles1000Over200Enemies(benchmark::State& state) {
  Host host;
  troop_tests::TroopScene scene(4);
  host.Frame();
  host.Frame();
  for (int i = 0; i < 200; ++i) {
    // The enemies span x = 2 to 7.97 and the projectiles hang at x = -5, a gap of at least 7
    // against a hit radius of 0.01. The blocker on each enemy keeps that gap from closing, so no
    // hit thins out either side during the run.
    TroopController* enemy = scene.Spawn("ZombieGrunt", false, {2.0f + 0.03f * static_cast<float>(i), -1, 0});
    enemy->MovementController()->AddMovementBlocker(&scene);
  }
  ProjectileService* service = BaseGameContext::Get<ProjectileService>();
  SimpleProjectileSO data;
  data.HitRadius = 0.01f;
  data.Speed = 0;  // they hang in front of the enemies, scanning every frame
  data.LifeTime = 1e9f;
  for (int i = 0; i < 1000; ++i)
    service->SpawnProjectile<SimpleProjectile>("Shot", {-5, -1, 0}, data)->Launch(TroopSide::ENEMY, {1, 0, 0}, 1);
  host.Frame();
  for (auto _ : state) host.Frame();
  // Reports how many are still live at the end: a figure under 1,000 means that some ended and the
  // frame time covers less work than the name says.
  state.counters["projectiles"] = static_cast<double>(service->LiveCount());
}
BENCHMARK(BM_Projectiles1000Over200Enemies)->Unit(benchmark::kMillisecond);

void BM_CombatFrame200DataDrivenAllies(benchmark::State& state) {
  Host host;
  troop_tests::TroopScene scene(11);
  host.Frame();
  host.Frame();
  for (int i = 0; i < 200; ++i) {
    // Ten lanes, y from -2.0 to -0.2 in steps of 0.2, with x growing from 0.4 to 8.36. Each Ninja
    // mirrors its enemy across x = 0, so pair 0 starts 0.8 apart and pair 199 starts 16.72 apart.
    // Every third enemy is a brute: 67 brutes and 133 grunts.
    const float x = 0.4f + 0.04f * static_cast<float>(i), y = -2.0f + static_cast<float>(i % 10) * 0.2f;
    scene.Spawn("Ninja", true, {-x, y, 0});
    scene.Spawn(i % 3 == 0 ? "ZombieBrute" : "ZombieGrunt", false, {x, y, 0});
  }
  for (int i = 0; i < 3; ++i) host.Frame();
  // Health this large keeps the fight at 200 against 200; with deaths, later frames would be
  // cheaper than early ones.
  for (auto* side : {&scene.battle.allies, &scene.battle.enemies})
    for (TroopController* t : *side) t->HealthController()->SetHealth(1e12);
  // These untimed frames bring the two sides into combat first. The allocation count is read after
  // them, so that spawning and first attacks do not weigh on the figure per frame.
  for (int i = 0; i < 600; ++i) host.Frame();
  uint64_t before = bench::allocations.load();
  int64_t frames = 0;
  for (auto _ : state) {
    host.Frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocations.load() - before) / static_cast<double>(std::max<int64_t>(frames, 1));
}
BENCHMARK(BM_CombatFrame200DataDrivenAllies)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The Ninja's named battle (level 1 of the authored chapter, seed 7), whole.
void BM_NinjaNamedBattle(benchmark::State& state) {
  ScriptableLevel level;
  // Loaded once, outside the timing; the loop covers the simulation alone.
  SimContent::LoadLevel(SimContent::LevelPaths(true).at(0), level);
  SimOptions options;
  options.seed = 7;
  options.miniBosses = SimContent::MiniBosses(true);
  options.allies = SimContent::Loadout("Ninja");
  int64_t frames = 0;
  // Every pass has the same level, seed and options. The frame count is overwritten, not summed,
  // so the counter below gives the length of one battle: 3,600 frames would show as 60 s.
  for (auto _ : state) frames = SimHost::Run(level, options).frames;
  state.counters["simulated_s"] = static_cast<double>(frames) / 60.0;
}
BENCHMARK(BM_NinjaNamedBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
