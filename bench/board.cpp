// The board's budgets on a full 9 x 6 board with 8 spinners and every other
// cell a gear (troop, spell and gun spawners among production gears, one
// chain): the chain value update of every producer after one board change,
// one board frame (spinners and gears), a headless 60-second fight, and the
// boost refresh of one board change with 10 brain boost gears among them.
#include <benchmark/benchmark.h>

#include <set>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/battle/board/BoardTemplates.h"
#include "game/battle/board/GearBoostController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/GearSpawnerController.h"
#include "game/battle/board/headless/HeadlessBoardContext.h"
#include "game/battle/board/headless/HeadlessBoardRun.h"
#include "game/battle/flow/GameStateManager.h"

namespace {

constexpr int32_t kSpinners = 8;

constexpr const char* kGrid = "Board/Grids/Large9x6";  // 9 x 6 pegs

void FillBoard(GearGridController& board) {
  const char* gears[] = {"Board/Gears/GearCaveman",  "Board/Gears/GearProductionOne", "Board/Gears/GearArrow",
                         "Board/Gears/GearSpartan",  "Board/Gears/GearProductionTwo", "Board/Gears/GearUZI",
                         "Board/Gears/GearProductionOne"};
  int next = 0;
  for (int32_t column = 0; column < board.NumberColumns(); ++column)
    for (int32_t row = 0; row < board.NumberRows(); ++row)
      if (!board.PegAt(column, row)->GearDisplay) PlaceGear(board, gears[next++ % 7], column, row);
}

// A live full board in a fight, stepped frame by frame at 60 per second.
struct LiveBoard {
  HeadlessBoard headless{kGrid, kSpinners, 1};
  GearGridController* board = headless.board;
  std::vector<GearController*> gears;

  // `arrange` places gears before the rest of the board is filled.
  explicit LiveBoard(void (*arrange)(GearGridController&) = nullptr) {
    engine::Log::SetConsoleEnabled(false);
    if (arrange) arrange(*board);
    FillBoard(*board);
    headless.player.RunFrame();
    headless.states->SetGameState(GameStateManager::GameState::Combat);
    Frame();
    board->GetAllGearsOnBoard(gears);
  }
  void Frame() { headless.Frame(); }
};

// The work one board change causes: the fan-out, then every gear's state
// check and every producer's chain value.
void BM_ChainValueUpdateAfterABoardChange(benchmark::State& state) {
  LiveBoard live;
  for (auto _ : state) {
    live.board->GearChanged(nullptr);
    for (GearController* gear : live.gears) {
      gear->CheckVariableStates();
      if (auto* producer = dynamic_cast<GearSpawnerController*>(gear)) producer->UpdateChainValue();
    }
  }
  state.counters["gears"] = static_cast<double>(live.gears.size());
}
BENCHMARK(BM_ChainValueUpdateAfterABoardChange)->Unit(benchmark::kMicrosecond);

void BM_BoardFrame(benchmark::State& state) {
  LiveBoard live;
  for (auto _ : state) live.Frame();
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

void BM_HeadlessSixtySecondFight(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  HeadlessBoardRunOptions options;
  options.grid = kGrid;
  options.spinners = kSpinners;
  options.seconds = 60;
  options.arrange = FillBoard;
  size_t spawns = 0;
  for (auto _ : state) spawns = RunHeadlessBoard(options).spawns.size();
  state.counters["spawns"] = static_cast<double>(spawns);
}
BENCHMARK(BM_HeadlessSixtySecondFight)->Unit(benchmark::kMillisecond);

constexpr int32_t kBoosts = 10;

// Ten brain boost gears spread over the board, each beside troop spawners.
void PlaceBoosts(GearGridController& board) {
  for (int32_t boost = 0; boost < kBoosts; ++boost)
    PlaceGear(board, "Board/Gears/GearBrain", boost % board.NumberColumns(), (boost * 2 + boost / 9) % board.NumberRows());
}

std::set<BoostController*> AllBuffs(const std::vector<GearController*>& gears) {
  std::set<BoostController*> buffs;
  for (GearController* gear : gears)
    if (auto* boost = dynamic_cast<GearBoostController*>(gear))
      for (BoostController* buff : boost->SpawnedBuffs()) buffs.insert(buff);
  return buffs;
}

// One board change that moves nothing: the fan-out refreshes every boost
// gear, which must find its buffs in place and make none.
void BM_BoostRefreshOnABoardChange(benchmark::State& state) {
  LiveBoard live(PlaceBoosts);
  const std::set<BoostController*> before = AllBuffs(live.gears);
  for (auto _ : state) live.board->GearChanged(nullptr);
  const std::set<BoostController*> after = AllBuffs(live.gears);
  size_t made = 0;
  for (BoostController* buff : after) made += before.count(buff) == 0;
  state.counters["buffs"] = static_cast<double>(after.size());
  state.counters["buffs_made"] = static_cast<double>(made);
}
BENCHMARK(BM_BoostRefreshOnABoardChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
