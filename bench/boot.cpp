// The game's boot: from the first scene to the main menu (the three start-up
// stages with every built service), and one idle frame of the main menu.
#include <benchmark/benchmark.h>

#include "bench/BootedGame.h"

namespace {

void BM_BootToMainMenu(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) frames = BootedGame("boot").bootFrames;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToMainMenu)->Unit(benchmark::kMicrosecond);

void BM_IdleMainMenuFrame(benchmark::State& state) {
  BootedGame game("boot");
  for (int i = 0; i < 600; ++i) game.Frame();  // let the entry sequence and the dissolve finish
  for (auto _ : state) game.Frame();
}
BENCHMARK(BM_IdleMainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
