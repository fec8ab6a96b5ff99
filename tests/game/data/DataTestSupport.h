#pragma once
// A session of the saved-data layer without a scene: a server session (offline
// unless a server is configured) and a registry holding every record of the
// game, loaded from the test's data folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/SecureStore.h"
#include "game/data/BrassmoorDataConfigurator.h"
#include "game/data/CairnServer.h"
#include "game/data/DataManager.h"
#include "support/EngineTest.h"

namespace data_testing {

class DataTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SecureStore::Set(&secure);
  }
  void TearDown() override {
    manager.reset();
    server.reset();
    EngineTest::TearDown();
  }
  // A new session start on the same device: new server object, new registry, new records.
  void Start() {
    manager.reset();
    server = std::make_unique<CairnServer>();
    server->StartServer("orvane-test");
    manager = std::make_unique<DataManager>(*server);
    BrassmoorDataConfigurator().InstallData(*manager);
    loaded = false;
    bool* done = &loaded;
    server->SubscribeOnInitFinishedEvent([this, done] { manager->LoadAll([done] { *done = true; }); });
  }
  // Starts and waits for the load pass (which may wait for the server).
  void StartAndLoad() {
    Start();
    ASSERT_TRUE(PumpUntil([&] { return loaded; }));
  }
  // The flush of the frame loop, waiting until its files are on disk.
  void Flush() {
    manager->Tick();
    CairnStorage::WaitForLocalWrites();
  }
  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(manager->Storage().GetFolderPath(), error))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  engine::MemorySecureStore secure;
  std::unique_ptr<CairnServer> server;
  std::unique_ptr<DataManager> manager;
  bool loaded = false;
};

}  // namespace data_testing
