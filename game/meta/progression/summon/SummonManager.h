#pragma once
// The summons: the banners on offer, their tuning at start-up, and the summon
// itself. A summon rolls the banner's table once per summon through the
// reward system (or takes forced results first), fills the banner's counters,
// reports what it granted, records which items the player ever summoned,
// posts "GearSummoned" and lets the collection break surplus duplicates.
// The caller pays first (a buy button); `CommitSummon` then writes the price,
// the gears and the counters in one atomic commit, so a crash can never take
// the gems without the gears or leave the gears granted with the gems unpaid.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/items/rewards/RewardData.h"
#include "game/meta/collection/GearUpgradeSystem.h"
#include "game/meta/progression/summon/BannerSO.h"

class RewardSystem;

class SummonManager final : public engine::Behaviour {
 public:
  // The location of a GXP card's report, by rarity order.
  static constexpr std::array<::TransactionLocation, 5> GXPTransactionLocation{
      ::TransactionLocation::GXPCommon, ::TransactionLocation::GXPUncommon, ::TransactionLocation::GXPRare,
      ::TransactionLocation::GXPEpic, ::TransactionLocation::GXPLegendary};

  static SummonManager* Instance();

  // Authored: every banner, those on offer (the first is the main one), and one gear table per rarity.
  std::vector<std::shared_ptr<BannerSO>> _allBanners;
  std::vector<std::shared_ptr<BannerSO>> _currentBanners;
  std::vector<std::shared_ptr<RewardSO>> _allDrops;
  // The gears a tutorial keeps out of normal summons; the device record's list by default.
  std::function<const std::vector<ItemNames>*()> _blacklistSource;

  // Performs `amount` summons on the banner and returns what they granted;
  // `newItems` receives the gears the player gets for the first time.
  // `overrideRewards`, when given, are the results (the caller produced them).
  // `broken`, when given, receives the copies the collection broke into GXP.
  static std::vector<RewardData> Summon(BannerSO& banner, int32_t amount, std::vector<std::shared_ptr<Gear>>& newItems,
                                        const std::vector<RewardData>* overrideRewards = nullptr,
                                        std::vector<BrokenDuplicate>* broken = nullptr);
  // One atomic commit of every record a paid summon changed; false (logged)
  // when it could not be written, and the records stay queued.
  static bool CommitSummon();

  // Applies each modifier to the banner of its id (an unknown id is skipped).
  void Initialize(const IGachaDataProvider& provider, const ABGachaTimers& timers);
  BannerSO* GetBannerByID(std::string_view id) const;
  const std::vector<std::shared_ptr<BannerSO>>& GetAllBanners() const { return _allBanners; }
  const std::vector<std::shared_ptr<BannerSO>>& GetCurrentBanners() const { return _currentBanners; }
  // The main banner's first x1 action is free and purchasable now.
  bool HasFreeSummonUp() const;
  const RewardSO* GetDropsForRarity(const RaritySO* rarity) const;
  // One claim of the rarity's table; none when it has no table or granted nothing.
  std::optional<RewardData> GetRandomGearOfRarity(const RaritySO* rarity, ::TransactionLocation location) const;
  // Forced results of the next summons, after those already queued.
  void SetNextSummonOverride(const std::vector<RewardAmountPair>& rewards);
  const std::vector<RewardAmountPair>& PendingOverride() const { return _rewardOverride; }

  // A copy of the table whose nested tables give the listed gears weight 0.
  static std::unique_ptr<RewardSO> GetFilteredBannerReward(const RewardSO& table, const std::vector<ItemNames>& blacklist);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static std::vector<RewardData> Roll(BannerSO& banner, int32_t amount, RewardSystem& rewards);

  std::vector<RewardAmountPair> _rewardOverride;
};
