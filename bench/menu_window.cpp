// The game's own main menu in its window, as a returning player sees it
// between battles: the booted game's home tab at 720 x 1280 under Xvfb with
// SDL's software renderer (the slowest it has, and what CI has), each
// iteration one frame of the game, its drawing and its showing. Once its
// entry has played the menu stands still, and the window draws nothing of
// such a frame; so the menu is measured also with its mission bar moving
// every frame, as the bar's tween moves it after a won battle, where the
// window draws that part again.
// "allocs/frame" counts the program's own heap allocations in steady state
// (after the start's saves are written). Without a display the benchmark
// says so. (Opening the deck tab over a large collection is bench_deck_tab's.)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/BootedGame.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/window/Window.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"

namespace {

// Frames of the booted menu; `animate` runs before each measured one.
template <class Animate>
void MeasureMenu(benchmark::State& state, Animate animate) {
  setenv("SDL_RENDER_DRIVER", "software", 0);
  // A player past the first battle: the menu comes up on its home tab.
  BootedGame game("menu-window", [] { CairnManager::Instance()->GetData<GameVariables>()->FirstTutorial = true; });
  std::string why;
  auto window = engine::Window::Open({.width = 720, .height = 1280, .exactSize = true, .vsync = false}, &why);
  if (!window) {
    state.SkipWithError(("no window: " + why + " (run under xvfb-run)").c_str());
    return;
  }
  auto frame = [&] {
    game.Frame();
    window->Draw();
    window->Present();
  };
  for (int i = 0; i < 1200; ++i) {
    GameStateManager* states = GameStateManager::Instance();
    if (states && states->CurrentGameState() == GameStateManager::GameState::Pregame) break;
    frame();
  }
  GameStateManager* states = GameStateManager::Instance();
  if (!states || states->CurrentGameState() != GameStateManager::GameState::Pregame) {
    state.SkipWithError("the main menu did not come up");
    return;
  }
  for (int i = 0; i < 240; ++i) frame();  // the entry's animations settle; every text and shape made once
  engine::BackgroundWriter::Shared().WaitIdle();  // the start's saves are on disk
  int frames = 0;
  for (int i = 0; i < 120; ++i) {  // each animated state drawn once
    animate(frames++);
    frame();
  }
  const uint64_t startAllocations = bench::allocations.load();
  for (auto _ : state) {
    animate(frames++);
    frame();
  }
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::allocations.load() - startAllocations) / static_cast<double>(state.iterations()));
}
void BM_DrawBootedMainMenu(benchmark::State& state) {
  MeasureMenu(state, [](int) {});
}
BENCHMARK(BM_DrawBootedMainMenu)->Unit(benchmark::kMicrosecond);

void BM_DrawBootedMainMenuWithItsMissionBarMoving(benchmark::State& state) {
  UIProgressBar* bar = nullptr;
  MeasureMenu(state, [&](int frame) {
    if (!bar) {
      auto* home = MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>();
      bar = home ? home->_mainMissionPanel->_progressBar.Get() : nullptr;
      if (!bar) return;
    }
    // From empty to full and back over two seconds.
    const float t = static_cast<float>(frame % 120) / 60.0f;
    bar->SetProgressInternal(bar->_fill.Get(), t <= 1 ? t : 2 - t);
  });
  if (!bar) state.SkipWithError("the menu has no mission bar");
}
BENCHMARK(BM_DrawBootedMainMenuWithItsMissionBarMoving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
