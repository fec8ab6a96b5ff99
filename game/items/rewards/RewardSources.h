#pragma once
// What the reward tables need of features built elsewhere, found in the game
// context by what they can do: the gear collection's dummy drop tables and the
// daily chests given at the end of a level. Without them those rewards are
// simply not given.
#include <memory>
#include <vector>

#include "game/items/rewards/RewardData.h"
#include "game/items/rewards/RewardSO.h"
#include "game/data/records/TransactionLocation.h"

class IDummyDrops {
 public:
  virtual ~IDummyDrops() = default;
  virtual const RewardSO* CommonDummyDrop() const = 0;
  virtual const RewardSO* UncommonDummyDrop() const = 0;
  // Null when the rarity has no table.
  virtual const RewardSO* GetDummyDropByRarity(const RaritySO* rarity) const = 0;
};

class IDailyChestRewards {
 public:
  virtual ~IDailyChestRewards() = default;
  // A won level adds a chest to the pending rewards.
  virtual void RegisterLevelChest(TransactionLocation location) = 0;
  virtual void OnLevelLost() = 0;
  // The chest drops a win of the level can give, for the preview.
  virtual std::vector<std::unique_ptr<ItemDrop>> GetLevelDrops(int32_t level) const = 0;
  // The chest-upgrade currency an elite enemy gives; amount 0 for none.
  virtual RewardAmountPair GetUpgradeCurrencyReward() const = 0;
  // Whether a daily chest waits to be opened (the end popups then mark the
  // rewards a video can double).
  virtual bool HasPendingRewards() const { return false; }
};
