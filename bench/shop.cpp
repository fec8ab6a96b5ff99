// The in-battle shop's budgets on the default 6 x 4 board with a deck of
// four gears: opening the shop for a fight (the offer and its three slots)
// and a hundred rerolls in a row.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/headless/HeadlessBoardRun.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/battle/shop/headless/HeadlessShopScene.h"

namespace {

constexpr uint32_t kSeed = 5;

struct LiveShop {
  HeadlessBoard headless{"Board/Grids/Default", 0, kSeed};
  GearGridController* board = headless.board;
  std::unique_ptr<HeadlessShopScene> scene;

  LiveShop() {
    engine::Log::SetConsoleEnabled(false);
    scene = std::make_unique<HeadlessShopScene>(
        std::vector<std::string>{"GearCaveman", "GearArrow", "GearSpartan", "GearTowerOfSkulls"}, kSeed);
    scene->progress->FightIndex = 4;  // past the first fight: core gears and deck draws mix
    Frame();
  }
  // The scene's objects go with the engine's reset; its loadout must outlive them.
  ~LiveShop() { engine::ResetEngine(); }
  void Frame() { headless.Frame(); }
  // Empties the board and applies the destroys, outside the timed part.
  void Clear() {
    std::vector<GearController*> gears;
    board->GetAllGearsOnBoard(gears);
    for (GearController* gear : gears)
      if (!gear->Static) gear->SellThis();
    Frame();
  }
};

void BM_OpenShop(benchmark::State& state) {
  LiveShop live;
  for (auto _ : state) {
    live.scene->shop->Open({});
    state.PauseTiming();
    live.scene->shop->StartFight();
    live.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenShop)->Unit(benchmark::kMicrosecond);

void BM_HundredRerolls(benchmark::State& state) {
  LiveShop live;
  live.scene->shop->Open({});
  for (auto _ : state) {
    for (int32_t i = 0; i < 100; ++i) live.scene->shop->ForceReroll();
    state.PauseTiming();
    live.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HundredRerolls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
