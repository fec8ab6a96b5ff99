// The ads budgets, in the booted game: a declined interstitial request (asked
// at every shop opening), both as the master switch declines it and as the
// conditions gate does after reading the player's progress and record; and
// the complete-now offers of a quest screen's twenty rows (asked at each of
// its refreshes); the commit a rewarded grant makes, with every record of
// the player changed since the last flush (on the tap path); a placement
// view's per-frame update while it waits for its placement to reopen; and the
// input block of a full 9 x 6 board.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BootedGame.h"
#include "engine/core/Object.h"
#include "engine/platform/PublisherSdk.h"
#include "game/app/context/BrassmoorContext.h"
#include "game/battle/board/BoardTemplates.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearInputController.h"
#include "game/battle/board/headless/HeadlessBoardContext.h"
#include "game/data/CairnManager.h"
#include "game/data/DataManager.h"
#include "game/items/rewarded/RvPlacementService.h"
#include "game/sdk/ads/FullScreenInterstitialService.h"
#include "game/shop/dailychest/RvDailyChest.h"

namespace {

void Declined(benchmark::State& state, engine::json::Json record) {
  engine::PublisherSdk::SetRemoteConfiguration(
      engine::json::Json{{"FullScreenInterstitialRemoteConfig", std::move(record)}});
  BootedGame game("ads");
  FullScreenInterstitialService* service = FullScreenInterstitialServiceExtensions::GetFullScreenInterstitialService();
  if (!service) {
    state.SkipWithError("no interstitial service");
    return;
  }
  int answers = 0;
  for (auto _ : state) {
    engine::Task<bool> request = service->ShowInterstitialAsync(
        FullScreenInterstitialConstants::TRIGGER_PRE_STORE, [&answers](bool) { ++answers; }, true);
    benchmark::DoNotOptimize(request.IsCompleted());
  }
  if (answers != state.iterations()) state.SkipWithError("a request was not declined at once");
}

void BM_InterstitialDeclinedWhileDisabled(benchmark::State& state) {
  Declined(state, engine::json::Json{{"enabled", false}});
}
BENCHMARK(BM_InterstitialDeclinedWhileDisabled)->Unit(benchmark::kMicrosecond);

void BM_InterstitialDeclinedByTheGate(benchmark::State& state) {
  Declined(state, engine::json::Json{{"enabled", true}, {"triggerPreStore", true},
                                     {"conditions", R"({"chapter":9,"install_age_hours":0})"}});
}
BENCHMARK(BM_InterstitialDeclinedByTheGate)->Unit(benchmark::kMicrosecond);

void BM_QuestOffersOfTwentyRows(benchmark::State& state) {
  BootedGame game("ads");
  RvPlacementService* placements = RvPlacementServiceExtensions::GetRvPlacementService();
  if (!placements || !placements->IsEnabled()) {
    state.SkipWithError("no rewarded-video placements");
    return;
  }
  int32_t offered = 0;
  for (auto _ : state)
    for (int32_t row = 0; row < 20; ++row)
      offered += placements->IsQuestRvAvailable(row, 20, false, "quest_completion_daily");
  benchmark::DoNotOptimize(offered);
}
BENCHMARK(BM_QuestOffersOfTwentyRows)->Unit(benchmark::kMicrosecond);

void BM_RewardedGrantCommitOfEveryRecord(benchmark::State& state) {
  BootedGame game("ads");
  CairnManager* cairn = CairnManager::Instance();
  DataManager* data = cairn ? cairn->Data() : nullptr;
  if (!data) {
    state.SkipWithError("no player records");
    return;
  }
  const std::vector<ServerBaseData*> records = data->InstalledRecords();
  for (auto _ : state) {
    state.PauseTiming();
    // The last commit's files are written on the background writer: a tap
    // does not come while that is still running.
    CairnStorage::WaitForLocalWrites();
    for (ServerBaseData* record : records) record->Save();
    state.ResumeTiming();
    if (!data->CommitNow()) {
      state.SkipWithError("the commit failed");
      break;
    }
  }
  state.counters["records"] = static_cast<double>(records.size());
}
BENCHMARK(BM_RewardedGrantCommitOfEveryRecord)->Unit(benchmark::kMillisecond)->Iterations(30);

// The frame's update fan-out of the booted menu with that many chest-chip
// views waiting for their placement to reopen (the daily chest's tutorial is
// not done, so the placement is closed and each view runs its timer): the
// cost of one view is the difference to the run without views, divided by
// their number.
void BM_FrameWithWaitingPlacementViews(benchmark::State& state) {
  BootedGame game("ads");
  RvPlacementService* placements = RvPlacementServiceExtensions::GetRvPlacementService();
  if (!placements || !placements->IsEnabled()) {
    state.SkipWithError("no rewarded-video placements");
    return;
  }
  std::vector<RvDailyChest*> views;
  for (int64_t i = 0; i < state.range(0); ++i) {
    views.push_back(engine::GameObject::Create("ChipView")->AddComponent<RvDailyChest>());
    views.back()->UpdateView(0, true, {});
  }
  game.Frame();  // their Start
  for (RvDailyChest* view : views)
    if (!view->HasTimer()) {
      state.SkipWithError("a view is not waiting for its placement");
      return;
    }
  for (auto _ : state) engine::detail::UpdateAll();
  for (RvDailyChest* view : views)
    if (!view->HasTimer()) state.SkipWithError("a placement reopened during the run");
  state.counters["views"] = static_cast<double>(views.size());
}
BENCHMARK(BM_FrameWithWaitingPlacementViews)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A fight's board of 9 x 6 pegs in place of the main scene's, with its input controller:
// one block under a token, then its release (both walk every peg).
void BM_BlockAndUnblockAllInputsOnA9x6Board(benchmark::State& state) {
  BootedGame game("ads");
  auto* context = dynamic_cast<BrassmoorContext*>(BaseGameContext::Instance());
  if (!context || !BoardTemplates::RegisterAll()) {
    state.SkipWithError("no game context or board templates");
    return;
  }
  // The scene's own board makes way for one of the fight's size.
  if (GearGridController* scene = GearGridController::Instance()) {
    engine::Object::Destroy(&scene->GetGameObject());
    game.Frame();
  }
  HeadlessBoardContext battle;
  auto* board = engine::GameObject::Create("Board")->AddComponent<GearGridController>();
  board->SetBattleContext(&battle);
  ScriptableGridData grid(9, 6);
  for (auto& column : grid.AllPegGears)
    for (auto& cell : column) cell.PegObject = "Board/Pegs/Peg";
  board->defaultGridData = grid;
  board->Initialize();
  if (!GearInputController::Instance()) engine::GameObject::Create("Input")->AddComponent<GearInputController>();
  std::vector<GearPeg*> pegs;
  board->GetAllPegs(pegs);
  if (GearGridController::Instance() != board || pegs.size() != 54) {
    state.SkipWithError("the board is not 9 x 6");
    return;
  }
  for (auto _ : state) {
    if (!context->BlockAllInputs("tutorial") || !context->UnblockAllInputs("tutorial")) {
      state.SkipWithError("the token was refused");
      break;
    }
  }
  board->SetBattleContext(nullptr);
}
BENCHMARK(BM_BlockAndUnblockAllInputsOnA9x6Board)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
