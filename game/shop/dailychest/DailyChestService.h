#pragma once
// The daily chest: a row of chest slots. A won level registers a chest (its
// tier drawn) as a pending reward, which drops into a free slot when the
// pending rewards are claimed; elite enemies drop upgrade gems, one gem pays
// one upgrade attempt that may lift the chest a tier; opening a chest grants
// its contents and consumes the slot; every period a reset empties the row.
// Time is the trusted clock; the draws come from an injectable generator.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/event/Event.h"
#include "engine/time/DateTime.h"
#include "game/data/records/OfferRecords.h"
#include "game/items/chests/CSVChestProvider.h"
#include "game/items/chests/Chest.h"
#include "game/items/rewards/RewardSources.h"
#include "game/kernel/Interfaces.h"
#include "game/shop/dailychest/IDailyChestFeature.h"

class CurrencySO;
class DailyChestConfig;
class DataManager;
class IFeatureLocks;
class ItemService;
class Timer;
class TimerManager;
struct GameParams;
namespace Items {
class CurrencyService;
}

// The chest tiers from lowest to highest (a chest's tier is its index) and the upgrade gem.
struct DailyChestSO {
  std::vector<const ChestSO*> Chests;
  const CurrencySO* UpgradeCurrency = nullptr;
  // `ChestWood` to `ChestGold` and `BossGem` from the catalogue.
  static DailyChestSO FromCatalogue(const ItemService& items);
};

class DailyChestService final : public Interfaces::IService,
                                public ISceneAwareService,
                                public IItemSystem,
                                public IDailyChestFeature,
                                public IDailyChestRewards {
 public:
  static constexpr const char* FEATURE_LOCK_ID = "DailyChest";

  struct Sources {
    std::function<DataManager*()> data;  // DailyChestSave, RewardsSave, GameParams, GameVariables
    std::function<const DailyChestConfig*()> config;
    std::function<ItemService*()> items;
    std::function<Items::CurrencyService*()> currencies;
    std::function<const IFeatureLocks*()> locks;
    std::function<TimerManager*()> timers;
    std::function<engine::DateTime()> now;  // the trusted clock
    std::function<float()> draw;            // uniform in [0, 1]
    std::function<bool()> hasEliteFight;    // the level about to be played has one
    std::function<ChestCoinScales()> coinScales;  // the coin tables of chests scaled by level
  };
  // Unset sources read the game context.
  explicit DailyChestService(Sources sources = {});
  ~DailyChestService() override;

  std::string Name() const override { return "DailyChestService"; }
  bool IsInitialized() const override { return _initialized; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  engine::Task<> OnSceneUnloadedAsync(std::string) override;
  // Forgets the runtime chests and the overrides; the saved slots stay.
  engine::Task<> OnBeforeSceneLoadAsync(std::string) override;
  Types Type() const override { return Types::DailyChest; }
  // Places chests in free slots.
  void Claim(const ItemSO& item, double amount, const RewardOptionList& options,
             const RegisterRewardData& registerReward) override;

  bool IsFeatureEnabled() const override;
  bool IsFeatureEnabledNextLevel() const;
  bool IsFeatureEnableAndIsUnlockLevel() const;
  bool IsUiEnabled() const;
  // Each entry to the main menu: loads the save when the feature is on.
  void Refresh();
  void LoadSave();

  std::pair<SlotSave, const Chest*> GetSlotData(int32_t slot) const;
  // The saved slots (the remote maximum once loaded); 0 before.
  int32_t SlotCount() const;
  int32_t GetSlotIndex(const Chest* chest) const;
  int32_t GetFirstChest() const;
  int32_t GetEmptySlot() const;
  bool HasAvailableSlot() const;
  bool HasPendingRewards() const override;
  int32_t GetChestIndex(const ChestSO* chest) const;
  int32_t GetMaxUpgrade(int32_t chestItemId) const;
  int32_t UpgradeLeft(const SlotSave& slot) const;
  bool CanUpgradeChestAtSlot(int32_t slot, int32_t& upgradeIndex) const;
  int32_t GetPossibleUpgradeLeft() const;
  bool CanDropUpgradeGems() const;

  // A won level: one chest pending while a free slot waits for it.
  void RegisterChestInPendingReward(TransactionLocation location);
  void RegisterLevelChest(TransactionLocation location) override { RegisterChestInPendingReward(location); }
  // Chests and gems of a lost or abandoned level are forfeited.
  void OnLevelLost() override;
  std::vector<std::unique_ptr<ItemDrop>> GetLevelDrops(int32_t level) const override;
  RewardAmountPair GetUpgradeCurrencyReward() const override;

  // One attempt; `Fail` without change when the chest cannot be upgraded.
  ChestUpgradeStatus UpgradeChestAtSlot(int32_t slot);
  // Pays one gem, then attempts; nothing paid (none returned) when the chest
  // cannot be upgraded or the gem is missing. Committed with its gem.
  std::optional<ChestUpgradeStatus> PayAndUpgradeChestAtSlot(int32_t slot, TransactionLocation location);
  // Grants the contents of an unopened chest once and consumes the slot;
  // nothing for an empty, locked or already opened slot.
  std::vector<RewardData> OpenChest(int32_t slot, TransactionLocation location);
  // A chest granted at once, outside the slots.
  std::vector<RewardData> ClaimChest(ItemNames chestId, std::shared_ptr<Chest>& chest);
  std::shared_ptr<Chest> NewChest(const ChestSO& definition, int32_t level) const;
  std::vector<std::unique_ptr<ItemDrop>> DropsToReward(ItemNames chestId, int32_t level) const;

  // The chest tiers and the upgrade gem.
  const DailyChestSO& Settings() const;
  void SetOverrideChestAndGemDrops(ItemNames chest, int32_t gems);
  void SetOverrideUpgradeRate(float rate) { _forcedUpgradeRate = rate; }
  // A chest in some slot afterwards: when none holds one, the forced chest
  // (else the lowest tier) drops into the first free slot.
  void EnsureHasChest();
  // Upgrade gems for at least `upgrades` attempts, the missing ones granted at once.
  void EnsureHasBossGems(int32_t upgrades);
  engine::DateTime NextReset() const { return _nextReset; }
  // The first grid moment after `now`: `next` moved on by whole periods.
  static engine::DateTime NextResetAfter(engine::DateTime next, engine::TimeSpan period, engine::DateTime now);

  engine::Event<const Chest&> onChestGain;
  engine::Event<int32_t> onChestUpgradeAtSlot;
  engine::Event<int32_t> onChestOpenAtSlot;
  std::shared_ptr<Timer> ResetTimer;
  float _forcedUpgradeRate = -1;  // 0 or more: the chance of every attempt

 private:
  DailyChestSave* Record() const;
  const DailyChestConfig& Config() const;
  engine::DateTime Now() const;
  engine::TimeSpan Period() const;
  int32_t UpgradeAmount() const;
  void InitializeSave(DailyChestSave& save);
  void OnReset();
  void StartResetTimer();
  void Commit() const;

  Sources _sources;
  mutable std::optional<DailyChestSO> _settings;
  std::map<ItemNames, ChestDrop> _serializedDrops;
  std::vector<std::shared_ptr<Chest>> _chests;
  engine::DateTime _nextReset;
  ItemNames _forcedChest = ItemNames::UNDEFINED;
  int32_t _forcedGemAmount = -1;
  bool _initialized = false;
};
