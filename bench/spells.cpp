// Spell objects: a frame with 100 live spells of mixed kinds against 20
// enemies (spells that end are cast again, so every frame has 100; the
// targeter, which stays to the end of the fight, would soon fill them); one
// spell's cast and first frame; and the asteroid merge window's cost per
// asteroid at 1,000 asteroids a minute, for runs of growing length (a
// constant cost means the window does not grow with the asteroids cast).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/battle/board/IGearHolder.h"
#include "game/battle/flow/BattleStreams.h"
#include "game/battle/spells/SpellTemplates.h"
#include "tests/game/battle/troops/TroopTestSupport.h"

namespace {

struct Host {
  engine::ManualClock clock;
  engine::Player player;
  Host() {
    engine::ResetEngine();
    engine::Log::SetConsoleEnabled(false);
    engine::Time::SetClock(&clock);
    engine::AudioSource::SetOutputEnabled(false);
    player.Start();
  }
  ~Host() { engine::ResetEngine(); }
  void Frame() {
    clock.Advance(1.0 / 60.0);
    player.RunFrame();
  }
};

struct SpellField {
  Host host;
  troop_tests::TroopScene scene{3};
  SpellField() {
    BattleStreams::SetBattleSeed(3);
    SpellTemplates::RegisterAll();
    host.Frame();
    host.Frame();
    for (int i = 0; i < 20; ++i) scene.Target(1.0f + 0.35f * static_cast<float>(i), 1e12);
  }
  engine::GameObject* Cast(const std::string& path, engine::Vector3 at) {
    engine::GameObject* spell = engine::Instantiate(*engine::Templates::Find(path), at);
    for (IGear* gear : spell->GetComponentsInChildren<IGear>(true)) gear->SetPower(100);
    return spell;
  }
};

void BM_HundredLiveSpells(benchmark::State& state) {
  SpellField field;
  const char* kinds[] = {"Spells/Arrow",   "Spells/Fireball",    "Spells/Sword",  "Spells/TNTGround",
                         "Spells/TheClaw", "Spells/RollingRock", "Spells/Grenade"};
  std::vector<engine::Ref<engine::GameObject>> live(100);
  size_t next = 0;
  auto topUp = [&] {
    for (auto& spell : live)
      if (!spell) spell = field.Cast(kinds[next++ % std::size(kinds)], {-4, 2, 0});
  };
  for (int i = 0; i < 120; ++i) {  // warm-up: every kind has cast, flown and ended
    topUp();
    field.host.Frame();
  }
  const size_t castBefore = next;
  int64_t frames = 0;
  for (auto _ : state) {
    topUp();
    field.host.Frame();
    ++frames;
  }
  // Spells cast per frame to keep 100 alive: their cast is part of the frame.
  state.counters["casts_per_frame"] =
      static_cast<double>(next - castBefore) / static_cast<double>(std::max<int64_t>(frames, 1));
}
BENCHMARK(BM_HundredLiveSpells)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_SpellCastAndFirstFrame(benchmark::State& state) {
  SpellField field;
  for (int i = 0; i < 10; ++i) field.host.Frame();
  for (auto _ : state) {
    engine::GameObject* spell = field.Cast("Spells/Arrow", {-4, 2, 0});
    field.host.Frame();
    state.PauseTiming();
    engine::Object::Destroy(spell);
    field.host.Frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SpellCastAndFirstFrame)->Unit(benchmark::kMicrosecond);

// An asteroid every 3.6 frames (1,000 a minute of game time) until `asteroids` have come.
void CastAsteroids(SpellField& field, int64_t asteroids) {
  double due = 0;
  for (int64_t cast = 0, frame = 0; cast < asteroids; ++frame) {
    if (static_cast<double>(frame) >= due) {
      field.Cast("Spells/Asteroid", {0, 0, 0});
      ++cast;
      due += 3.6;
    }
    field.host.Frame();
  }
}

// The time per asteroid, for runs of Arg(0) asteroids.
void BM_AsteroidMergeWindow(benchmark::State& state) {
  const int64_t asteroids = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    auto field = std::make_unique<SpellField>();
    state.ResumeTiming();
    CastAsteroids(*field, asteroids);
    state.PauseTiming();
    field.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * asteroids);
}
BENCHMARK(BM_AsteroidMergeWindow)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
