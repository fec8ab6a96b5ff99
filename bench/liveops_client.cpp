// The live-ops client in play: a trigger tried on 100 active offers of four
// conditions each, and the game's poll of the active list (one frame in 60)
// over 50 offers when nothing changed, which must not allocate.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/game/LiveOpsManager.h"

namespace {

// Builds the config as JSON text with ids offer0, offer1 and so on. The comma goes before each
// entry except the first, so a count of 0 still closes as a valid empty array.
std::string Offers(int count) {
  std::string text = R"({"items":[{"id":"gems","name":"Diamonds"}],"offers":[)";
  for (int i = 0; i < count; ++i)
    text += std::string(i ? "," : "") + R"({"type":"1PO","id":"offer)" + std::to_string(i) +
            R"(","triggers":["shop_open"],"price":{"type":"FREE"},)"
            R"("reward":{"items":[{"itemId":"gems","quantity":10}]},"offerConditions":{"capping":50,"frequency":0,)"
            R"("cooldownAfterPurchaseInHours":24,"startDate":"2026-01-01T00:00:00Z","endDate":"2031-01-01T00:00:00Z",)"
            R"("activeTime":{"type":"Absolute","from":"00:00:00","to":"23:59:59"},"tags":["AppearAt:1|3"]}})";
  return text + "]}";
}

// The text has to parse, since the result of Read is dereferenced directly. The config is moved
// into the client, and the same text goes along with it.
void Load(FeatureClient& client, int count) {
  std::string text = Offers(count);
  auto config = FeaturesConfig::Read(text);
  client.Process(std::move(*config), text);
}

void BM_TriggerOverActiveFeatures(benchmark::State& state) {
  engine::ResetEngine();
  engine::Log::SetConsoleEnabled(false);
  FeatureClient client;
  Load(client, static_cast<int>(state.range(0)));
  // With fewer offers active than asked for, the loop would time less work and look faster. After
  // SkipWithError the timed loop does not run.
  if (client.GetActiveFeatures().size() != static_cast<size_t>(state.range(0))) state.SkipWithError("offers refused");
  for (auto _ : state) client.Trigger("Shop_Open");
  engine::ResetEngine();
}
BENCHMARK(BM_TriggerOverActiveFeatures)->Arg(100)->ArgName("features")->Unit(benchmark::kMicrosecond);

void BM_ManagerPollUnchanged(benchmark::State& state) {
  engine::ResetEngine();
  engine::Log::SetConsoleEnabled(false);
  FeatureClient client;
  Load(client, static_cast<int>(state.range(0)));
  // The lambda holds the client by reference, so the client is declared first and outlives the
  // manager.
  LiveOpsManager manager([&] { return &client; }, [] { return nullptr; });
  // The first refresh meets the offers as new. It runs before the baseline is read, so neither its
  // time nor its allocations are counted.
  manager.Refresh();
  const uint64_t before = bench::allocations.load();
  for (auto _ : state) manager.Refresh();
  // kAvgIterations divides the total by the iterations: 500 allocations over 1000 polls would show
  // as 0.5, so even an occasional one keeps the counter off zero.
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(bench::allocations.load() - before), benchmark::Counter::kAvgIterations);
  engine::ResetEngine();
}
BENCHMARK(BM_ManagerPollUnchanged)->Arg(50)->ArgName("features")->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
