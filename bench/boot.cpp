// The game's boot: from the first scene to the main menu (the three start-up
// stages with every built service), and one idle frame of the main menu.
#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/app/boot/BuildList.h"
#include "game/kernel/BaseGameContext.h"
#include "game/core/time/Realtime.h"

namespace {

struct Game {
  engine::ManualClock clock;
  engine::Player player;
  Game() {
    engine::ResetEngine();
    engine::Log::SetConsoleEnabled(false);
    engine::Time::SetClock(&clock);
    Realtime::Configure({.hosts = {}});  // the trusted clock asks no web host from a benchmark
    Boot::RegisterBuildList();
    player.Start();
  }
  ~Game() { engine::ResetEngine(); }
  void Frame() {
    clock.Advance(1.0 / 60.0);
    player.RunFrame();
  }
  // Frames until the stages have run and the main scene is loaded.
  int BootToMainMenu() {
    int frames = 0;
    do {
      Frame();
      ++frames;
    } while ((!BaseGameContext::Instance()->Startup().IsCompleted() ||
              !engine::SceneManager::GetSceneByName("MainScene").IsLoaded()) &&
             frames < 10000);
    return frames;
  }
};

void BM_BootToMainMenu(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    Game game;
    frames = game.BootToMainMenu();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToMainMenu)->Unit(benchmark::kMicrosecond);

void BM_IdleMainMenuFrame(benchmark::State& state) {
  Game game;
  game.BootToMainMenu();
  for (int i = 0; i < 600; ++i) game.Frame();  // let the entry sequence and the dissolve finish
  for (auto _ : state) game.Frame();
}
BENCHMARK(BM_IdleMainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
