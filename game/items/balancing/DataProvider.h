#pragma once
// The balancing service: loads the player's and the enemies' balancing
// documents (built into the application, "Balancing/*.json") into two stores,
// each then overridden entry by entry from its remote-configuration record
// when that record says so, and holds the level and chapter reward tables.
#include <string>

#include "game/kernel/Interfaces.h"
#include "game/core/config/records/RewardRecords.h"
#include "game/items/balancing/EntityDataProvider.h"
#include "game/items/rewards/RewardProvider.h"

// The settings asset: where the two built-in documents are.
struct StaticDataProvider {
  std::string PlayerBalancing = "Balancing/PlayerBalancing.json";
  std::string EnemiesBalancing = "Balancing/EnemiesBalancing.json";
};

class DataProvider final : public Interfaces::IService {
 public:
  explicit DataProvider(StaticDataProvider settings = {}) : _settings(std::move(settings)) {}

  std::string Name() const override { return "DataProvider"; }
  bool IsInitialized() const override { return _initialized; }
  // Reads the override records of the remote configuration and loads, once.
  engine::Task<> InitializeAsync(IInitializeData* data) override;

  // The built-in documents, then each override whose `ShouldOverride` is set.
  void Load(std::string_view playerText, std::string_view enemiesText, const BalancingConfig& gearOverride,
            const BalancingConfig& enemyOverride);

  const EntityDataProvider& Enemies() const { return _enemies; }
  const GearDataProvider& Gears() const { return _gears; }
  GearDataProvider& Gears() { return _gears; }
  // The level and chapter reward tables; loaded with the balancing.
  RewardProvider& Rewards() { return _rewards; }

 private:
  StaticDataProvider _settings;
  EntityDataProvider _enemies;
  GearDataProvider _gears;
  RewardProvider _rewards;
  bool _initialized = false;
};

namespace DataProviderExtensions {
// The service of the current game context; KeyNotFound without one.
DataProvider& GetDataProvider();
}  // namespace DataProviderExtensions
