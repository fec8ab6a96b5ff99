// The saved records' costs: a flush of all 31 records queued (a GearData of
// 500 gears, 200 saved timers) on the main thread and to the disk, a flush
// tick with nothing queued, and a load pass reading the 31 local files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/io/SecureStore.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "game/data/BrassmoorDataConfigurator.h"
#include "game/data/CairnServer.h"
#include "game/data/DataManager.h"
#include "game/data/records/CollectionRecords.h"

namespace {

struct Fixture {
  engine::MemorySecureStore secure;
  std::string folder = (std::filesystem::temp_directory_path() / ("brassmoor-bench-" + std::to_string(::getpid()))).string();
  CairnServer server;
  std::unique_ptr<DataManager> manager;

  Fixture() {
    engine::ResetEngine();
    std::filesystem::remove_all(folder);
    engine::Application::SetPersistentDataPath(folder);
    engine::SecureStore::Set(&secure);
    server.StartServer("bench");
    Load();
    auto* gears = manager->GetData<GearData>();
    for (int i = 0; i < 500; ++i)
      gears->Add(std::make_shared<GearSerializer>(
          GearSerializer{"3f2504e0-4f89-11d3-9a0c-0305e82c" + std::to_string(1000 + i), 12.5f, i % 60, -1, 3, 2}));
    auto* timers = manager->GetData<TimerSaveData>();
    for (int i = 0; i < 200; ++i) timers->NewTimers["timer:" + std::to_string(i)] = {638400000000000000 + i};
    manager->Tick();
    CairnStorage::WaitForLocalWrites();
  }
  ~Fixture() {
    manager.reset();
    engine::SecureStore::Set(nullptr);
    std::filesystem::remove_all(folder);
  }
  void Load() {
    manager = std::make_unique<DataManager>(server);
    BrassmoorDataConfigurator().InstallData(*manager);
    manager->LoadAll({});
  }
  void QueueAll() {
    for (ServerBaseData* record : manager->InstalledRecords()) record->Save();
  }
};

void BM_FlushOf31QueuedRecords(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    state.PauseTiming();
    f.QueueAll();
    state.ResumeTiming();
    f.manager->SavePendingData(false);
    state.PauseTiming();
    CairnStorage::WaitForLocalWrites();  // the disk's part, off the main thread
    state.ResumeTiming();
  }
}
// A fixed count: each round also waits, untimed, for the disk.
BENCHMARK(BM_FlushOf31QueuedRecords)->Unit(benchmark::kMillisecond)->Iterations(30);

// The same flush to the disk, on the writer thread: serialising the snapshots,
// Base64, and an atomic durable write per file.
void BM_FlushOf31QueuedRecordsToDisk(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    state.PauseTiming();
    f.QueueAll();
    state.ResumeTiming();
    f.manager->SavePendingData(false);
    CairnStorage::WaitForLocalWrites();
  }
}
BENCHMARK(BM_FlushOf31QueuedRecordsToDisk)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_IdleFlushTick(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) f.manager->Tick();
}
BENCHMARK(BM_IdleFlushTick);

void BM_LoadPassOf31LocalFiles(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) f.Load();
}
BENCHMARK(BM_LoadPassOf31LocalFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
