#pragma once
// The upgrade rules of the collection's gears. A gear grows in levels inside
// a rank and in ranks; its effective level (all levels climbed over all
// ranks) sets its power. Levels are bought with sacrificed gears' experience
// plus blue coins, or with GXP plus blue coins; rank-ups cost blue coins and
// rank tokens at the maximum level; surplus copies break into GXP.
//
// The curves (GearCurves) read saved values outside the table clamped; the
// record keeps them until the gear changes.
//
// The changes take no payment: the screens execute the price transactions
// first and call them on success. Each change writes the shared record and
// queues GearData. One object per load of the gear service, which replaces it
// (and with it its subscriptions) at the next load.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/event/Event.h"
#include "game/items/rewards/RewardData.h"
#include "game/items/transactions/ITransaction.h"
#include "game/data/records/TransactionLocation.h"
#include "game/meta/collection/Deckbuilding.h"
#include "game/meta/collection/DeckbuildingInfos.h"
#include "game/meta/collection/GearCurves.h"
#include "game/meta/collection/Gear.h"

class GearService;

// A surplus copy the collection broke, with the GXP it gave for it.
struct BrokenDuplicate {
  std::shared_ptr<Gear> Broken;
  RewardData Gxp;
};

class GearUpgradeSystem : public GearCurves {
 public:
  using GearPtr = std::shared_ptr<Gear>;

  // Follows the currencies that price upgrades and the deck's equips, then
  // computes every badge. The table must be usable (`DeckbuildingInfos::Problem`).
  GearUpgradeSystem(GearService& service, DeckbuildingInfos infos, std::vector<DummiesExpValue> dummiesExpValues);
  GearUpgradeSystem(const GearUpgradeSystem&) = delete;
  GearUpgradeSystem& operator=(const GearUpgradeSystem&) = delete;

  engine::Event<int32_t> onUpgrade;  // inventory index of the upgraded gear
  engine::Event<const Gear&, const std::vector<GearPtr>&> onFeedGear;

  using GearCurves::GetExpToLevelUp;
  using GearCurves::GetMaxLevel;
  using GearCurves::GetMaxRank;
  using GearCurves::GetPower;

  // Ranks and levels.
  int32_t GetMaxRank(const Gear& gear) const { return GetMaxRank(gear.Rarity()); }
  bool IsMaxRank(const Gear& gear) const { return gear.Rank() >= GetMaxRank(gear); }
  bool CanRankUp(const Gear& gear) const { return gear.Rank() < GetMaxRank(gear); }
  int32_t GetMaxLevel(const Gear& gear) const { return GetMaxLevel(*gear.Data, gear.Rarity()); }
  bool CanLevelUp(const Gear& gear) const { return gear.Level() < GetMaxLevel(gear); }
  double GetPower(const Gear& gear) const { return GetPower(gear.Rarity(), GetELevel(*gear.Data, gear.Rarity())); }

  // The sacrifice curve: experience from the current level to the next.
  float GetExpToLevelUp(const Gear& gear) const { return GetExpToLevelUp(*gear.Data, gear.Rarity()); }
  // The GXP curve: experience for `levelGain` levels from the current one (0 at the rank's maximum).
  double GetExpToLevelUp(const Gear& gear, int32_t levelGain) const;

  // Sacrifice experience of `sacrifice`, with or without the faction bonus.
  float GetSacrificeExp(const Gear& sacrifice, bool sameFaction) const;
  float GetSacrificeExp(const Gear& gear, const Gear& sacrifice) const;
  double GetGxpBreakAmount(const Gear& gear) const;
  bool ShouldBreakGear(const Gear& gear) const;
  // The inventory gears that are not equipped, in inventory order.
  std::vector<GearPtr> GetFeedableGear() const;

  // Prices.
  std::unique_ptr<ITransaction> GetLevelupTransaction(const Gear& gear, int32_t levelGain) const;  // GXP
  std::unique_ptr<ITransaction> GetLevelupTransaction(const Gear& gear, double xp) const;          // sacrifice
  // Only while CanRankUp holds (InvalidOperation otherwise).
  std::unique_ptr<ITransaction> GetRankupTransaction(const Gear& gear) const;

  // The gear's record after a planned sacrifice of `totalExp`: a copy, not saved.
  GearSerializer CreateGearSerializerWithExp(const Gear& gear, double totalExp) const;

  // Changes.
  void UpdateGearStats(Gear& gear) const;
  void FeedGear(const GearPtr& gear, std::vector<GearPtr> food);
  void LevelUpGear(const GearPtr& gear, int32_t levelGain);
  void RankUpGear(const GearPtr& gear);
  void SetGearRank(const GearPtr& gear, int32_t rank) { SetGearRankAndLevel(gear, rank, 1); }
  void SetGearRankAndLevel(const GearPtr& gear, int32_t rank, int32_t level);
  std::vector<RewardData> Break(const GearPtr& gear, TransactionLocation location);
  // Breaks each gear of `rewards` that should break; what it broke is the
  // answer, so a view shows what was granted rather than asking again.
  std::vector<BrokenDuplicate> BreakDuplicate(const std::vector<RewardData>& rewards);

  // Badges; `change` is the signed change of a currency amount, 0 for a full
  // re-check. True when the flag changed.
  bool UpdateCanRankup(Gear& gear, double change) const;
  bool UpdateCanLevelup(Gear& gear, double change) const;
  void OnCurrencyChanged(double change);

 private:
  float InvestedExp(const Gear& sacrifice) const;
  bool CanAffordRankup(const Gear& gear) const;
  bool CanAffordOneLevel(const Gear& gear) const;
  void AfterRankChange(const GearPtr& gear);
  void OnEquip(const EquipEvent& event);
  void OnUnequip(const EquipEvent& event);
  void SaveGears() const;
  void ReportDummiesSpent(const std::vector<GearPtr>& meal) const;
  int32_t IndexOf(const GearPtr& gear) const;

  std::vector<DummiesExpValue> _dummiesExpByRarity;
  GearService& _service;
  std::vector<engine::Subscription> _subscriptions;
};
