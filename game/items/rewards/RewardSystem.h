#pragma once
// The one way the game grants items. A drop table is rolled into concrete
// drops; every other item goes to the claim processor of its kind, which
// grants it and reports what it granted. Each claim sends one analytics
// event per granted reward.
//
// Amounts must be finite and not negative: anything else is refused with an
// error and grants nothing (a negative grant would take money away, an
// infinite one would roll a table for ever).
#include <map>
#include <vector>

#include "game/items/rewards/RewardData.h"
#include "game/items/rewards/RewardRandom.h"
#include "game/items/rewards/RewardSO.h"
#include "game/items/transactions/TransactionLocation.h"

class ItemService;

class RewardSystem {
 public:
  explicit RewardSystem(ItemService& itemService) : _itemService(itemService) {}

  // Replaces the processor of the same kind.
  void RegisterClaimProcessor(IItemSystem& processor) { _processors[processor.Type()] = &processor; }
  // Draws for tables come from here; the engine's shared generator by default.
  void SetRandom(RewardRandom& random) { _random = &random; }

  // A drop table is rolled `amount` times (every k >= 0 with k < amount),
  // without the options; any other item is handed to its processor.
  // KeyNotFound when its kind has no processor: what was granted before stays.
  std::vector<RewardData> Claim(const ItemSO& item, double amount, TransactionLocation location,
                                const RewardOptionList& options = {});
  std::vector<RewardData> Claim(ItemNames id, double amount, TransactionLocation location,
                                const RewardOptionList& options = {});
  std::vector<RewardData> Claim(const IReward& reward, TransactionLocation location);
  // All in one list; the analytics go out once, after the last reward.
  std::vector<RewardData> Claim(const std::vector<const IReward*>& rewards, TransactionLocation location);

  // The drops of `amount` rolls of the table (one shared list of slots, so
  // uniqueness holds across all rolls).
  std::vector<const ItemDrop*> DrawDrops(const RewardSO& table, double amount);

 private:
  static bool IsClaimable(double amount);
  void ClaimInto(const ItemSO& item, double amount, const RewardOptionList& options, std::vector<RewardData>& out);
  void Roll(const RewardSO& table, double amount, std::vector<RewardData>& out);
  void Hand(const ItemSO& item, double amount, const RewardOptionList& options, std::vector<RewardData>& out);
  void SendAnalytics(const std::vector<RewardData>& rewards, TransactionLocation location);

  ItemService& _itemService;
  std::map<Types, IItemSystem*> _processors;
  EngineRewardRandom _sharedRandom;
  RewardRandom* _random = &_sharedRandom;
};
