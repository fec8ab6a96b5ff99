#include "harness/KillHarness.h"

#include <unistd.h>

#include <filesystem>

#include "engine/io/Preferences.h"
#include "engine/io/SecureStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "game/data/BrassmoorDataConfigurator.h"
#include "game/data/CairnServer.h"
#include "game/data/DataManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/CairnStorage.h"
#include "game/data/records/ProgressRecords.h"
#include "harness/ChildProcess.h"

namespace kill_harness {
namespace {

struct Session {
  engine::MemorySecureStore secure;
  CairnServer server;
  std::unique_ptr<DataManager> manager;

  explicit Session(const std::string& folder) {
    engine::ResetEngine();
    engine::Application::SetPersistentDataPath(folder);
    engine::Preferences::Reload();
    engine::SecureStore::Set(&secure);
    server.StartServer("kill-harness");
    manager = std::make_unique<DataManager>(server);
    BrassmoorDataConfigurator().InstallData(*manager);
    manager->LoadAll({});
  }
  ~Session() {
    manager.reset();
    engine::SecureStore::Set(nullptr);
  }
};

}  // namespace

[[noreturn]] void Write(const std::string& folder, int report) {
  Session session(folder);
  int counter = session.manager->GetData<GameParams>()->AnalyticsTracking;
  for (;;) {
    ++counter;
    auto* params = session.manager->GetData<GameParams>();
    params->AnalyticsTracking = counter;
    params->Save();
    auto* gears = session.manager->GetData<GearData>();
    gears->GearInts["counter"] = counter;
    // A record of some size, so that a write takes a while.
    gears->GearStrings["padding"] = std::string(static_cast<size_t>(2000 + counter % 5000), 'g');
    gears->Save();
    session.manager->GetData<SharedData>()->Chapter = counter;
    session.manager->GetData<SharedData>()->Save();
    session.manager->Tick();
    CairnStorage::WaitForLocalWrites();
    if (::write(report, &counter, sizeof counter) != sizeof counter) ::_exit(3);
  }
}

RoundResult RunRound(const std::string& self, const std::string& folder, int flushesBeforeKill) {
  RoundResult result;
  std::string failure;
  const std::optional<int> acknowledged = RunAndKill(self, {"--writer", folder}, flushesBeforeKill, failure);
  if (!acknowledged) return {false, failure};
  result.acknowledged = *acknowledged;

  engine::LogCapture log;
  Session session(folder);
  auto fail = [&](std::string why) {
    result.ok = false;
    result.failure = std::move(why);
    return result;
  };
  for (const auto& entry : log.Entries())
    if (entry.level >= engine::LogLevel::Warning) return fail("loading logged: " + entry.text);
  std::error_code error;
  std::filesystem::path local = session.manager->Storage().GetFolderPath();
  int files = 0;
  for (const auto& file : std::filesystem::directory_iterator(local, error))
    if (file.path().extension() == ".data") ++files;
  if (files != 32) return fail("found " + std::to_string(files) + " record files, not 32");
  for (ServerBaseData* record : session.manager->InstalledRecords())
    if (record->HasBeenInitializedFromDefault()) return fail(record->Key() + " was lost");
  result.loaded = session.manager->GetData<GameParams>()->AnalyticsTracking;
  if (result.loaded < result.acknowledged)
    return fail("saved " + std::to_string(result.acknowledged) + ", found " + std::to_string(result.loaded));
  if (session.manager->GetData<GearData>()->GearInts["counter"] < result.acknowledged)
    return fail("GearData lost a saved counter");
  return result;
}

}  // namespace kill_harness
