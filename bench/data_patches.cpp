// The 6.0 conversion of a long-played player (113 legacy gear totals, every
// starter gear owned), in the booted game, records in memory only: the device
// file and the flush are not part of the figure.
#include <benchmark/benchmark.h>

#include "bench/BootedGame.h"
#include "engine/io/Resources.h"
#include "game/data/CairnManager.h"
#include "game/data/IDTable.h"
#include "game/meta/patches/Patch600.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/KeptRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/meta/collection/GearService.h"

namespace {

// A chapter-3 player before the conversion: balances, and a total for each legacy gear.
void PrepareOldPlayer(CairnManager& cairn, GearService& gears, Items::CurrencyService& currencies) {
  cairn.GetData<RollbackSave>()->UserMigrated = false;
  cairn.GetData<GameParams>()->SceneOn = 2;
  GearData& data = *cairn.GetData<GearData>();
  data.Gears.clear();
  data.GearInts.clear();
  static const IDTable ids;
  for (const std::string& id : ids.Ids(IDTable::Kind::Gear)) data.GearInts[id + "_TotalGears"] = 3;
  gears.LoadGears();
  for (ItemNames id : {ItemNames::Diamonds, ItemNames::BlueCoins, ItemNames::GreenCoins}) currencies.Add(id, 500);
}

void BM_Patch600With113GearTotals(benchmark::State& state) {
  BootedGame game("patch");
  CairnManager* cairn = CairnManager::Instance();
  auto* gears = ContextLookup::Find<GearService>();
  auto* currencies = ContextLookup::Find<Items::CurrencyService>();
  if (!cairn || !gears || !currencies) {
    state.SkipWithError("the game did not boot");
    return;
  }
  Patch600 patch(engine::Resources::ReadText("Data/ConversionCSV.csv").value_or(""), [](OfferType) { return 1; });
  for (auto _ : state) {
    state.PauseTiming();
    PrepareOldPlayer(*cairn, *gears, *currencies);
    state.ResumeTiming();
    patch.Apply();
  }
  state.counters["gears"] = static_cast<double>(gears->Inventory().Count());
}
BENCHMARK(BM_Patch600With113GearTotals)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
