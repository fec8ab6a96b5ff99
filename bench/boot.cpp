// The game's boot: from the first scene to the main menu (the three start-up
// stages with every built service), one idle frame of the main menu, and
// building the menu's entry sequence.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BootedGame.h"
#include "engine/core/Object.h"
#include "game/app/modes/MainMenu.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/kernel/ContextLookup.h"

namespace {

void BM_BootToMainMenu(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    auto game = std::make_unique<BootedGame>("boot");
    frames = game->bootFrames;
    // The teardown waits for the game's queued writes to reach the disk: a
    // shutdown, not part of the boot.
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToMainMenu)->Unit(benchmark::kMicrosecond);

void BM_IdleMainMenuFrame(benchmark::State& state) {
  BootedGame game("boot");
  for (int i = 0; i < 600; ++i) game.Frame();  // let the entry sequence and the dissolve finish
  for (auto _ : state) game.Frame();
}
BENCHMARK(BM_IdleMainMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_BuildMainMenuEntrySequence(benchmark::State& state) {
  BootedGame game("boot");
  for (int i = 0; i < 600; ++i) game.Frame();
  // With rewards pending, so that the reward steps are built too.
  ContextLookup::Find<ItemService>()->Reward().AddPending(ItemNames::BlueCoins, 10, TransactionLocation::None);
  MainMenu* menu = engine::Object::FindObjectOfType<MainMenu>();
  for (auto _ : state) benchmark::DoNotOptimize(menu->BuildEntrySequence());
}
BENCHMARK(BM_BuildMainMenuEntrySequence)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
