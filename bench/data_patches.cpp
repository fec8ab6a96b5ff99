// The 6.0 conversion of a long-played player (113 legacy gear totals, every
// starter gear owned), in the booted game, records in memory only: the device
// file and the flush are not part of the figure.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/app/boot/BuildList.h"
#include "game/kernel/BaseGameContext.h"
#include "game/core/time/Realtime.h"
#include "game/data/CairnManager.h"
#include "game/data/IDTable.h"
#include "game/data/patches/Patch600.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/KeptRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/meta/collection/GearService.h"

namespace {

struct Game {
  engine::ManualClock clock;
  engine::Player player;
  std::string folder =
      (std::filesystem::temp_directory_path() / ("brassmoor-bench-patch-" + std::to_string(::getpid()))).string();
  Game() {
    engine::ResetEngine();
    engine::Log::SetConsoleEnabled(false);
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder);
    engine::Time::SetClock(&clock);
    Realtime::Configure({.hosts = {}});
    Boot::RegisterBuildList();
    player.Start();
    int frames = 0;
    do {
      clock.Advance(1.0 / 60.0);
      player.RunFrame();
    } while ((!BaseGameContext::Instance()->Startup().IsCompleted() ||
              !engine::SceneManager::GetSceneByName("MainScene").IsLoaded()) &&
             ++frames < 10000);
  }
  ~Game() {
    engine::ResetEngine();
    std::filesystem::remove_all(folder);
  }
};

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
  Game game;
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
