// The analytics budgets: the game-finished record on a full 9 x 6 board with a
// 500-gear collection (the upgrades sum), one item-transaction record, one
// analytics line written to the file (buffered, flushed every 256 lines), and
// the ad network's extras record with its 60 ads (20 of the run, 20 of the
// previous run, the first 20 since install), with its size in bytes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/ManualEngine.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/platform/PublisherSdk.h"
#include "game/battle/board/BoardTemplates.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/headless/HeadlessBoardRun.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/ScriptableGear.h"
#include "game/sdk/analytics/GameAnalyticsService.h"
#include "game/sdk/yxo/YxoTokenGenerator.h"
#include "game/sdk/yxo/YxoTokenHelper.h"

namespace {

// Each benchmark prepares its input ahead of the timed loop and then repeats one step of analytics
// work. The board benchmark has AnalyticsContext register a collection and the analytics service
// in one context, then builds the record from that service. The item benchmark uses a service of
// its own, and the file benchmark calls PublisherSdk directly. The extras benchmark feeds its
// generator through a saved previous session and the SDK's ad events, both of which must be done
// before the text is built. BenchContext adds nothing to its base class.
class BenchContext final : public BaseGameContext {};

// A context holding the analytics service and a collection of 500 gears.
GameAnalyticsService& AnalyticsContext(const ScriptableGear& definition) {
  auto* context = engine::GameObject::Create("Context")->AddComponent<BenchContext>();
  auto collection = std::make_unique<GearService>(GearSystemSO{});
  for (int i = 0; i < 500; ++i) {
    auto gear = std::make_shared<Gear>(definition, nullptr);
    // Levels run from 1 to 20 and start again: gear 0 has level 1, gear 19 level 20, gear 20 level
    // 1, which puts 25 gears on each level.
    gear->ELevel = 1 + i % 20;
    collection->Add(gear);
  }
  context->Registry().Add(std::move(collection));
  auto service = std::make_unique<GameAnalyticsService>();
  // Taken before the move below, which leaves the pointer empty. The returned reference is good
  // only as long as the registry keeps the service.
  GameAnalyticsService& added = *service;
  context->Registry().Add(std::move(service));
  return added;
}

void BM_GameFinishedRecordOnAFullBoard(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  HeadlessBoard headless("Board/Grids/Large9x6", 8, 1);
  GearGridController& board = *headless.board;
  const char* gears[] = {"Board/Gears/GearCaveman", "Board/Gears/GearProductionOne", "Board/Gears/GearMultiplierOne",
                         "Board/Gears/GearArrow", "Board/Gears/GearProductionTwo"};
  // Advances only when a peg is empty, so the five kinds alternate evenly around gears the board
  // already has: the sixth empty peg gets index 5 % 5 = 0, the caveman gear again.
  int next = 0;
  for (int32_t column = 0; column < board.NumberColumns(); ++column)
    for (int32_t row = 0; row < board.NumberRows(); ++row)
      if (!board.PegAt(column, row)->GearDisplay) PlaceGear(board, gears[next++ % 5], column, row);
  headless.Frame();
  ScriptableGear definition;
  definition.Id = ItemNames::GearCaveman;
  GameAnalyticsService& service = AnalyticsContext(definition);
  std::vector<GearPeg*> pegs;
  board.GetAllPegs(pegs);
  service.RegisterStaticGears(pegs);
  // Stops at the JSON object: turning it into text is not part of this figure, unlike in the
  // extras benchmark.
  for (auto _ : state) {
    engine::json::Json record = service.GenerateGameFinishedParameters(2, false, true, true, true).ToJson();
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_GameFinishedRecordOnAFullBoard)->Unit(benchmark::kMicrosecond);

// An item with a fixed balance of 20. It keeps only a reference, so the definition must outlive
// it; the benchmark declares the definition first, and locals are destroyed in reverse order.
class BenchItem final : public Items::Item {
 public:
  explicit BenchItem(const ItemSO& definition) : definition_(definition) {}
  const ItemSO* Settings() const override { return &definition_; }
  double GetBalance() const override { return 20; }

 private:
  const ItemSO& definition_;
};

void BM_ItemTransactionRecord(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::PublisherSdk::Configure({.initFrames = 0});
  ScriptableGear definition;
  definition.Id = ItemNames::GearCaveman;
  GameAnalyticsService service;
  const BenchItem item(definition);
  for (auto _ : state) service.ItemTransaction(item, -30, TransactionLocation::Summon);
  benchmark::DoNotOptimize(engine::PublisherSdk::RecordedEvents().size());
}
BENCHMARK(BM_ItemTransactionRecord);

void BM_OneAnalyticsLineToTheFile(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  const std::string path = (std::filesystem::temp_directory_path() / "bench_analytics.jsonl").string();
  std::filesystem::remove(path);
  engine::PublisherSdk::Configure({.initFrames = 0, .analyticsPath = path});
  const engine::json::Json properties = {{"level", "12"}, {"state", "win"}, {"niv", "1250.5"}};
  int lines = 0;
  for (auto _ : state) {
    engine::PublisherSdk::TrackCustomEvent("level_outcome", properties, nullptr, nullptr, nullptr);
    if (++lines % 256 == 0) engine::PublisherSdk::FlushAnalytics();
  }
  engine::PublisherSdk::FlushAnalytics();
  std::filesystem::remove(path);
}
BENCHMARK(BM_OneAnalyticsLineToTheFile);

void BM_ExtrasRecordWithSixtyAds(benchmark::State& state) {
  bench::ManualEngine engine;
  engine::PublisherSdk::Configure({.initFrames = 0});
  std::vector<YxoAdData> previous(20);
  for (size_t i = 0; i < previous.size(); ++i)
    previous[i] = {"prev-" + std::to_string(i), "rv", "Net", 0.5, "crea-p" + std::to_string(i), "", true, false, 30,
                   false, "2026-03-05T14:07:09.000Z"};
  // Stored before the generator starts, so the session is already in place when the generator
  // looks for it.
  YxoTokenHelper::SaveAdsSession(YxoTokenHelper::PREV_AD_SESSION_KEY, previous);
  YxoTokenGenerator generator;
  generator.Start();
  auto& events = engine::PublisherSdk::Analytics();
  for (int i = 0; i < 40; ++i) {  // the first 20 fill both lists, the next 20 replace the run's
    engine::PublisherSdk::AdInfo ad{engine::PublisherSdk::AdFormat::Rewarded, "imp-" + std::to_string(i), "Net",
                                    "crea-" + std::to_string(i), 0.5};
    events.OnRewardedVideoLoadedEvent.Invoke(ad);
    // Filled in after the loaded event, so only the closed event carries the duration and the
    // earned reward.
    ad.durationMs = 30000;
    ad.rewardEarned = true;
    events.OnRewardedVideoClosedEvent.Invoke(ad);
  }
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = generator.BuildExtras().dump();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExtrasRecordWithSixtyAds)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
