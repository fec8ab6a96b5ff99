#pragma once
// What the harnesses' processes and the store tests start on: an engine
// stepped by a manual clock, the player's records loaded from a data folder
// as a start of the game loads them (with the currencies over a catalogue),
// and the check that a restart found those records sound. Destroying one and
// building another on the same folder is a restart.
#include <memory>
#include <string>

#include "engine/io/Preferences.h"
#include "engine/io/SecureStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/data/BrassmoorDataConfigurator.h"
#include "game/data/CairnServer.h"
#include "game/data/DataManager.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace harness {

// A process's engine: a manual clock stepped at 60 frames per second.
struct Engine {
  engine::ManualClock clock;
  engine::Player player;
  Engine() {
    engine::ResetEngine();
    engine::Time::SetClock(&clock);
    player.Start();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(1.0 / 60.0);
      player.RunFrame();
    }
  }
};

struct PlayerRecords {
  engine::MemorySecureStore secure;
  CairnServer server;
  std::unique_ptr<DataManager> manager;

  PlayerRecords(const std::string& folder, const std::string& serverName) {
    engine::Application::SetPersistentDataPath(folder);
    engine::Preferences::Reload();
    engine::SecureStore::Set(&secure);
    server.StartServer(serverName);
    manager = std::make_unique<DataManager>(server);
    BrassmoorDataConfigurator().InstallData(*manager);
    manager->LoadAll({});
  }
  ~PlayerRecords() {
    manager.reset();
    engine::SecureStore::Set(nullptr);
  }
  PlayerRecords(const PlayerRecords&) = delete;
  PlayerRecords& operator=(const PlayerRecords&) = delete;
};

// The records, the items of `catalogueText` and the currency service that
// holds their balances and takes their rewards.
struct EconomyRecords : PlayerRecords {
  std::unique_ptr<ItemService> items;
  std::unique_ptr<Items::CurrencyService> currencies;

  EconomyRecords(const std::string& folder, const std::string& serverName, const char* catalogueText)
      : PlayerRecords(folder, serverName) {
    ItemCatalogueSetup::Register();
    items = std::make_unique<ItemService>(ItemServiceSO::FromText(catalogueText));
    (void)items->InitializeAsync(nullptr);
    currencies = std::make_unique<Items::CurrencyService>(items.get(),
                                                          [this] { return manager->GetData<CurrencySave>(); });
    (void)currencies->InitializeAsync(nullptr);
    items->Reward().RegisterClaimProcessor(*currencies);
  }
};

// Empty when the records loaded since `log` began are what a sound restart
// finds: nothing logged at warning or above and no record started from its
// default; otherwise what is wrong.
inline std::string LoadProblem(const engine::LogCapture& log, DataManager& manager) {
  for (const auto& entry : log.Entries())
    if (entry.level >= engine::LogLevel::Warning) return "loading logged: " + entry.text;
  for (ServerBaseData* record : manager.InstalledRecords())
    if (record->HasBeenInitializedFromDefault()) return record->Key() + " was lost";
  return {};
}

}  // namespace harness
