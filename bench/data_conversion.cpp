// The device save's costs: converting a legacy save of 5,000 keys (file read
// included) into the records, and writing the device save file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/io/File.h"
#include "engine/io/SecureStore.h"
#include "engine/json/Json.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "game/data/BrassmoorDataConfigurator.h"
#include "game/data/CairnServer.h"
#include "game/data/DataManager.h"
#include "game/data/GameSaveConverter.h"
#include "game/data/SaveGameService.h"

namespace {

// An engine and data manager set up on a temporary folder, for one benchmark at a time. The
// members' order matters: the manager is built on the server, so the server is declared before it.
struct Fixture {
  engine::MemorySecureStore secure;
  // The process id in the name keeps two benchmark processes running at once out of each other's
  // files.
  std::string folder =
      (std::filesystem::temp_directory_path() / ("brassmoor-bench-save-" + std::to_string(::getpid()))).string();
  CairnServer server;
  std::unique_ptr<DataManager> manager;

  Fixture() {
    engine::ResetEngine();
    // Clears what an interrupted run with the same process id may have left behind.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder);
    engine::SecureStore::Set(&secure);
    server.StartServer("bench");
    manager = std::make_unique<DataManager>(server);
    // The data is installed before LoadAll, which works on what the manager holds by then.
    BrassmoorDataConfigurator().InstallData(*manager);
    manager->LoadAll({});
  }
  ~Fixture() {
    // The manager goes first, while the server, the store and the folder still exist. The global
    // store pointer is cleared next, since `secure` dies with this fixture.
    manager.reset();
    engine::SecureStore::Set(nullptr);
    std::filesystem::remove_all(folder);
  }
};

// 5,000 keys of the kinds a long-played legacy save holds.
std::string LegacyFile() {
  engine::json::Json keys = {{"NumFails", 3}, {"SceneOn", 4}, {"FirstOpen", "2021-03-14T17:05:09Z"}};
  // The size is checked once per round of five new keys. From the 3 keys above, 999 rounds give
  // 4,998, so one more runs and the file ends with 5,003.
  for (int i = 0; keys.size() < 5000; ++i) {
    std::string id = "legacy" + std::to_string(i);
    keys[id + "_Engagement"] = i % 7;
    keys[id + "_TotalGears"] = i % 30;
    keys[id + "_Completed"] = 1;
    keys[id + "_XP"] = i;
    keys["MetaSave_" + std::to_string(i)] = "seen";
  }
  return keys.dump();
}

void BM_LegacyConversionOf5000Keys(benchmark::State& state) {
  Fixture f;
  // Written once, outside the timed loop, into the folder that the converter is given.
  if (!engine::File::WriteAllText(engine::File::Combine(f.folder, "SaveFile.es3"), LegacyFile())) {
    state.SkipWithError("cannot write the legacy file");
    return;
  }
  for (auto _ : state) {
    // A fresh device save for each conversion, while the manager is shared by all of them.
    LocalGameSave device;
    GameSaveConverter(*f.manager, device, f.folder).ConvertToSaveData();
    benchmark::DoNotOptimize(device);
  }
}
BENCHMARK(BM_LegacyConversionOf5000Keys)->Unit(benchmark::kMillisecond);

void BM_SaveDeviceFile(benchmark::State& state) {
  Fixture f;
  SaveGameService service(f.folder);
  service.LoadLocalData();
  // Puts 300 entries into each of three records, under distinct keys. Nothing changes them
  // afterwards, so each timed save starts from the same records.
  for (int i = 0; i < 300; ++i) {
    service.Records().RvValues.RVEngagements["gear" + std::to_string(i) + "_RV"] = i;
    service.Records().ScriptableLevelData.GetOrCreateLevelData("level" + std::to_string(i)).Completed = true;
    service.Records().CharacterData.SetCharacterBoolToTrue("flag" + std::to_string(i));
  }
  for (auto _ : state) benchmark::DoNotOptimize(service.SaveLocalData());
}
BENCHMARK(BM_SaveDeviceFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
