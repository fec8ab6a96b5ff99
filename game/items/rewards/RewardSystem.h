#pragma once
// The one way the game grants items. A drop table is rolled into concrete
// drops; every other item goes to the claim processor of its kind, which
// grants it and reports what it granted. Each claim sends one analytics
// event per granted reward.
//
// Amounts must be finite and not negative: anything else is refused with an
// error and grants nothing (a negative grant would take money away, an
// infinite one would roll a table for ever). One claim rolls its tables at
// most `kMaxRolls` times in all: a claim whose worst case passes that is
// refused whole, before anything is drawn.
#include <functional>
#include <map>
#include <vector>

#include "game/data/records/RewardsSave.h"
#include "game/items/rewards/RewardData.h"
#include "game/items/rewards/RewardRandom.h"
#include "game/items/rewards/RewardSO.h"
#include "game/data/records/TransactionLocation.h"

class ItemService;

class RewardSystem {
 public:
  // The most table rolls of one claim, nested tables included: past this a
  // roll count is no real grant.
  static constexpr double kMaxRolls = 1'000'000;

  // Where pending rewards are saved; the context's session manager by default.
  using RecordSource = std::function<RewardsSave*()>;

  explicit RewardSystem(ItemService& itemService);
  void SetRecordSource(RecordSource records) { _records = std::move(records); }

  // Replaces the processor of the same kind.
  void RegisterClaimProcessor(IItemSystem& processor) { _processors[processor.Type()] = &processor; }
  // Draws for tables come from here; the engine's shared generator by default.
  void SetRandom(RewardRandom& random) { _random = &random; }
  RewardRandom& Random() const { return *_random; }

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

  // Pending rewards: earned now, granted later (level-end rewards wait for the
  // menu), kept in the saved `RewardsSave` so that they survive a quit. With
  // no record loaded nothing is added and nothing is claimed (logged).
  //
  // One entry; its rarity is the options' rarity, else the item's own.
  void AddPending(ItemNames id, double amount, TransactionLocation location, const RewardOptionList& options = {});
  // A drop table is rolled now, one entry per rolled leaf.
  void AddPending(const ItemSO& item, double amount, TransactionLocation location,
                  const RewardOptionList& options = {});
  // Grants every entry (amounts truncated to whole numbers), each removed as
  // it is granted: a claim that throws leaves only the entries not yet
  // granted. An entry naming no catalogue item is dropped with an error.
  // Unless instant, currencies prepare their flying animation first.
  std::vector<RewardData> ClaimPendingRewards(bool instant);
  bool HasPendingRewards();
  // Empty without a record.
  std::vector<PendingReward> GetPendingRewards();
  // Appends, for each multipliable entry present now, a copy of amount x
  // `multiplier` at `location`; the entries themselves stay.
  void MultiplyPendingRewards(double multiplier, TransactionLocation location);
  void ClearPendingRewards();
  // A claim processor that cannot grant part of a pending entry now (a chest
  // with no free slot) keeps it: during `ClaimPendingRewards` it goes back to
  // the pending rewards, with the entry's location, once the claim is done.
  void KeepPending(const ItemSO& item, double amount);


 private:
  static bool IsClaimable(double amount);
  // The most table rolls `amount` of the item can take (0 for an item that is no table).
  static double WorstCaseRolls(const ItemSO& item, double amount);
  // False (logged) when they pass `kMaxRolls`.
  static bool IsWithinRollCap(double rolls);
  // The drops of `amount` rolls of the table (one shared list of slots, so
  // uniqueness holds across all rolls).
  std::vector<const ItemDrop*> DrawDrops(const RewardSO& table, double amount);
  void ClaimInto(const ItemSO& item, double amount, const RewardOptionList& options, std::vector<RewardData>& out);
  void Roll(const RewardSO& table, double amount, std::vector<RewardData>& out);
  void Hand(const ItemSO& item, double amount, const RewardOptionList& options, std::vector<RewardData>& out);
  void SendAnalytics(const std::vector<RewardData>& rewards, TransactionLocation location);
  RewardsSave* Record();
  void AppendPending(RewardsSave& save, const ItemSO& item, double amount, TransactionLocation location,
                     const RewardOptionList& options);
  // The catalogue's definition of a saved id; null when it has none.
  const ItemSO* Definition(int32_t id) const;

  ItemService& _itemService;
  RecordSource _records;
  // While pending rewards are claimed: the entry being claimed, and what its
  // processors kept for later.
  const PendingReward* _claimingPending = nullptr;
  std::vector<PendingReward> _keptPending;
  std::map<Types, IItemSystem*> _processors;
  EngineRewardRandom _sharedRandom;
  RewardRandom* _random = &_sharedRandom;
};
