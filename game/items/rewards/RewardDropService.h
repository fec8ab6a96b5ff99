#pragma once
// The five summon drop tables, one per gear rarity, loaded from the built-in
// resources at start-up for the features that grant a random gear of a given
// rarity (the tutorial's guaranteed gears among them).
#include <memory>
#include <string>

#include "game/kernel/Interfaces.h"
#include "game/items/rewards/RewardSO.h"

class ItemService;

class RewardDropService final : public Interfaces::IService {
 public:
  std::string Name() const override { return "RewardDropService"; }
  bool IsInitialized() const override { return _initialized; }
  // Loads the five tables through the catalogue of the game context, once. A
  // missing or unreadable table stays empty (logged); the service still
  // becomes initialised.
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  // The same against a given catalogue.
  void Load(const ItemService& catalogue);

  // Null when its resource did not load.
  const RewardSO* CommonDrop() const { return _commonDrop.get(); }
  const RewardSO* UncommonDrop() const { return _uncommonDrop.get(); }
  const RewardSO* RareDrop() const { return _rareDrop.get(); }
  const RewardSO* EpicDrop() const { return _epicDrop.get(); }
  const RewardSO* LegendaryDrop() const { return _legendaryDrop.get(); }

  // The table of a resource path ("Features/Summon/6.0DropsCommon"), read from
  // the assets folder as JSON; null when it is missing or no table.
  static std::unique_ptr<RewardSO> LoadResource(const std::string& path, const ItemService& catalogue);

 private:
  std::unique_ptr<RewardSO> _commonDrop, _uncommonDrop, _rareDrop, _epicDrop, _legendaryDrop;
  bool _initialized = false;
};

namespace RewardDropServiceExtensions {
// The service of the current game context; KeyNotFound without one.
RewardDropService& GetRewardDropService();
}  // namespace RewardDropServiceExtensions
