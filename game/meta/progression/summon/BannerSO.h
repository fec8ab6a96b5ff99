#pragma once
// A summon banner: the drop table rolled once per summon, the priced actions
// of one summon (x1) and of ten (x10) in priority order, and the counters
// that fill with every summon made on it. Banners are shared definitions: the
// remote tuning changes their prices, weights, targets and cooldowns in
// memory for the whole run.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "game/core/config/records/SummonRecords.h"
#include "game/data/records/ItemNames.h"
#include "game/items/rewards/RewardSO.h"
#include "game/items/transactions/ITransaction.h"
#include "game/meta/progression/summon/TimeLimitedRV.h"

class CurrencySO;
struct SummonSave;

enum class SummonType : int32_t { X1 = 0, X10 = 1 };

// One line of the drop-rate display.
struct SummonCategory {
  const RaritySO* Rarity = nullptr;
  // Percent of the banner's roll.
  float Percentage = 0;
  bool IsGXP = false;
  // The category's table; null in the single fallback category.
  const RewardSO* Reward = nullptr;
  std::vector<std::unique_ptr<ItemDrop>> Drops;

  // The drop's share of the whole banner roll, in percent.
  float GetPercentageForDrop(const ItemDrop& drop) const;
};

struct BannerLinkedFeatureMetadata {
  std::string _titleLocKey;
  // Empty without a key.
  std::string GetLocalizedTitle() const;
};

// A counter of summons on a banner, kept in SummonSave under `_id` (features
// of one id share it); once at its target it pays out its reward.
class BannerLinkedFeature {
 public:
  virtual ~BannerLinkedFeature() = default;

  std::string _id;
  int32_t _targetAmount = 0;
  BannerLinkedFeatureMetadata Metadata;

  int32_t GetTargetAmount() const { return _targetAmount; }
  void SetTargetAmount(int32_t target) { _targetAmount = target; }
  int32_t GetSummonsAmount(const SummonSave& save) const;
  // The counter over the target; 0 for a target of 0 or less.
  float Progress(const SummonSave& save) const;
  // Memory only: the caller queues the record.
  void IncrementSummonsAmount(SummonSave& save, int32_t amount) const;
  bool IsCompleted(const SummonSave& save) const;
  // Below the target nothing happens. Otherwise the counter falls by the
  // target (a surplus stays) and the record is queued, the reward is paid,
  // and `OnClaimed` is raised; the caller commits.
  void ClaimReward(SummonSave& save);
  // Drops every `OnClaimed` listener (a summon screen does before it subscribes).
  void Reset() { _onClaimed.Clear(); }
  engine::Event<>& OnClaimed() { return _onClaimed; }

 protected:
  virtual void OnClaimReward() = 0;

 private:
  engine::Event<> _onClaimed;
};

class BannerSO {
 public:
  static constexpr std::array<const char*, 5> RaritiesID{"common_rarity", "uncommon_rarity", "rare_rarity",
                                                         "epic_rarity", "legendary_rarity"};
  static constexpr std::array<ItemNames, 5> GxpRaritiesID{ItemNames::GxpCardCommon, ItemNames::GxpCardUncommon,
                                                          ItemNames::GxpCardRare, ItemNames::GxpCardEpic,
                                                          ItemNames::GxpCardLegendary};

  std::string ID;
  ::TransactionLocation TransactionLocation = ::TransactionLocation::Summon;
  std::string _nameLocKey;
  const CurrencySO* _token = nullptr;
  std::shared_ptr<RewardSO> BannerReward;
  std::vector<std::shared_ptr<ITransaction>> _summonX1Transactions;
  std::vector<std::shared_ptr<ITransaction>> _summonX10Transactions;
  std::vector<std::shared_ptr<BannerLinkedFeature>> _bannerLinkedFeatures;
  bool _hasLimitedRV = false;

  const CurrencySO* Token() const { return _token; }
  // The translated name; empty without a key.
  std::string GetLocalizedName() const;
  // What the banner guarantees: the rarities of the gear tables it drops.
  std::string GetDescription() const;
  const std::vector<std::shared_ptr<BannerLinkedFeature>>& Features() const { return _bannerLinkedFeatures; }
  bool HasLimitedRV() const { return _hasLimitedRV; }
  // The time-limited video summon's recharge set by the tuning; -1 for the authored one.
  int32_t LimitedRVIntervalHours() const { return _limitedRVIntervalHours; }
  // The video summon's periods, read from the device record at the first call
  // of the run with the tuning's interval (24 h without one).
  TimeLimitedRV& LimitedRV(const ABGachaTimers& timers);

  // Adds the count to every linked feature's counter, in order (memory only).
  void OnSummoned(SummonSave& save, int32_t amount) const;
  bool HasSummonPurchasable() const;
  // Only the first x1 action counts: it must be purchasable now and be free inside its decorators.
  bool HasFreeSummonPurchasable() const;
  // The first purchasable action of that kind; when none is, the last one.
  std::shared_ptr<ITransaction> GetFirstPurchasableTransaction(SummonType type) const;
  ITimedFeature* GetFirstX1TimedFeature() const;
  std::vector<SummonCategory> GetDropCategories() const;

  // The tuning of one row: prices, rarity weights, pity target, GXP card
  // weights, then the cooldowns of the x1 actions. What a row does not set
  // (a price or target below 1, refused rates, an interval of -1) keeps the
  // authored value; what the banner lacks is logged and the rest applied.
  void ApplyModifier(const GachaBannerModifier& modifier, const ABGachaTimers& timers);
  void ModifyX1Cost(const GachaBannerModifier& modifier) { ModifySummonCost(_summonX1Transactions, modifier.SummonX1Cost); }
  void ModifyX10Cost(const GachaBannerModifier& modifier) {
    ModifySummonCost(_summonX10Transactions, modifier.SummonX10Cost);
  }

 private:
  void ModifySummonCost(std::vector<std::shared_ptr<ITransaction>>& actions, int32_t price);
  void ModifyRarities(const std::vector<float>& rates);
  void ModifyPity(int32_t target);
  void ModifyGxpCardRate(const std::vector<float>& rates);
  void ModifyTimers(const GachaBannerModifier& modifier, const ABGachaTimers& timers);
  // Rate i becomes the weight (x 100) of the first drop whose item matches i.
  void SetWeights(const std::vector<float>& rates, const std::function<bool(const ItemSO&, size_t)>& matches);

  int32_t _limitedRVIntervalHours = -1;
  std::unique_ptr<TimeLimitedRV> _limitedRV;
};

// What the menu asks of a banner: whether to nudge the player towards it, and
// whether its video summon may be offered now.
namespace BannerUtility {

// After the main tutorials: one summon payable with the banner's own token,
// else the video summon on offer.
bool ShouldShowNotifForBanner(BannerSO& banner);
// Moves the video periods on, then: a video left in a visible period, the
// player at the tuning's level counter, no free summon up, outside the summon tutorial.
bool CanTryToShowRV(BannerSO& banner);
// The remote timer tuning; its defaults without a registry.
const ABGachaTimers& Timers();

}  // namespace BannerUtility
