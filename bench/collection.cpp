// The gear collection's hot paths in the booted game: loading a collection
// of 500 gears with a full deck, the badge pass that follows every currency
// change, the power curve, sorting 1,000 gears and feeding away 100 of them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BootedGame.h"
#include "bench/SavedCollection.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ItemNames.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearExtension.h"
#include "game/meta/collection/GearService.h"

namespace {

void BM_LoadGears500WithAFullDeck(benchmark::State& state) {
  BootedGame game("collection");
  // The game is booted first and stays alive for the whole benchmark, as the service is used by
  // reference and not owned here.
  GearService& gears = bench::SavedCollection(500);
  for (auto _ : state) gears.LoadGears();
  state.counters["gears"] = gears.Inventory().Count();
}
BENCHMARK(BM_LoadGears500WithAFullDeck)->Unit(benchmark::kMillisecond);

void BM_OnCurrencyChangedOver500Gears(benchmark::State& state) {
  BootedGame game("collection");
  GearUpgradeSystem& rules = bench::SavedCollection(500).UpgradeSystem();
  // The sign flips after each call, so the changes are +1, -1, +1 and cancel out over every two
  // iterations.
  double change = 1;
  for (auto _ : state) {
    rules.OnCurrencyChanged(change);
    change = -change;
  }
}
BENCHMARK(BM_OnCurrencyChangedOver500Gears)->Unit(benchmark::kMicrosecond);

void BM_GetPower(benchmark::State& state) {
  BootedGame game("collection");
  GearService& gears = bench::SavedCollection(10);
  const GearUpgradeSystem& rules = gears.UpgradeSystem();
  const RaritySO* rarity = gears.Inventory()[0]->Rarity();
  int32_t eLevel = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rules.GetPower(rarity, eLevel));
    // Walks the levels 1 to 40 and starts again: 39 % 40 + 1 is 40, then 40 % 40 + 1 is 1.
    eLevel = eLevel % 40 + 1;
  }
}
BENCHMARK(BM_GetPower);

void BM_SortByFaction1000(benchmark::State& state) {
  BootedGame game("collection");
  GearService& gears = bench::SavedCollection(1000);
  const std::vector<std::shared_ptr<Gear>> unsorted = gears.Inventory().Datas();
  for (auto _ : state) {
    state.PauseTiming();
    // Each sort needs the unsorted order back, or every iteration after the first would measure an
    // already sorted list. Only the pointers are copied, with the clock stopped; the gears are
    // shared.
    std::vector<std::shared_ptr<Gear>> list = unsorted;
    state.ResumeTiming();
    GearExtension::SortByFaction(list, true);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_SortByFaction1000)->Unit(benchmark::kMicrosecond);

void BM_Remove100Of500(benchmark::State& state) {
  BootedGame game("collection");
  for (auto _ : state) {
    state.PauseTiming();
    // Remove uses up the collection, so all 500 gears are set up again, untimed, before each
    // round.
    GearService& gears = bench::SavedCollection(500);
    std::vector<std::shared_ptr<Gear>> batch;
    // Takes the indices 0, 5, 10 up to 495, which makes 100 gears spread over the inventory. They
    // are gathered before anything is removed, while the indices still fit, and the batch's shared
    // pointers keep the gears alive until the iteration ends.
    for (int i = 0; i < 500; i += 5) batch.push_back(gears.Inventory()[i]);
    state.ResumeTiming();
    gears.Remove(batch);
  }
}
BENCHMARK(BM_Remove100Of500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
