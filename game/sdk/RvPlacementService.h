#pragma once
// The rewarded-video placements: named offers of a reward for a video, with
// limits from the remote record `RvPlacementRemoteConfig` and progress in the
// saved record `RvPlacementsSaveData`. The service answers the views that offer
// the videos (is a placement open now, how many claims, when does its cooldown
// end, which reward does the rotating daily show, may the lost-battle chests be
// offered) and counts each completed video. Every time is the trusted clock's.
//
// A placement the remote text lacks is closed (counter and cooldown 0), logged
// once per id; a rotating daily without rewards is closed too.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/core/utilities/DictionaryObjectExtensions.h"
#include "game/data/records/ItemNames.h"
#include "game/kernel/Interfaces.h"
#include "game/meta/progression/quests/IEarnedVideoGrants.h"

class DataManager;
class RewardSystem;
class RewardedGrantLedger;
struct RvPlacementsSaveData;
struct RvPlacementParamsSaveData;

struct RvPlacement {
  std::string Id;
  DictionaryObjectExtensions::Dictionary Limits;
  DictionaryObjectExtensions::Dictionary Rewards;
};

class RvPlacementService final : public Interfaces::IService, public IPostInitialization, public IEarnedVideoGrants {
 public:
  static constexpr const char* PARAM_MAX_PERIOD = "max_per_period";
  static constexpr const char* PARAM_PERIOD = "period_ms";
  static constexpr const char* PARAM_COMPLETED_PCT = "completed_pct";
  static constexpr const char* PARAM_REWARDS = "rewards";
  static constexpr const char* PARAM_REQUIRED_RV = "required_rv";
  static constexpr const char* PARAM_CLAIM_COUNTER = "claim_counter";
  static constexpr const char* PARAM_CLAIM_TIME = "claim_time";
  static constexpr const char* PARAM_NEXT_CLAIM_TIME = "next_claim_time";
  static constexpr const char* PLACEMENT_ROTATING_DAILY_KEY = "rotating_daily";
  static constexpr const char* PLACEMENT_CONSECUTIVE_LOSS_KEY = "consecutive_loss";
  static constexpr const char* PLACEMENT_CHEST_UPGRADE_CHIP_KEY = "chest_upgrade_chip";

  // The level counter of the battle just lost, or -1: the battle flow sets it
  // when a battle ends, and leaving a run clears it.
  static int32_t& CurrentLevel();

  // The records live here; the session's manager by default.
  using DataSource = std::function<DataManager*()>;
  // Rewarded grants go through it; the context's item service's by default.
  using RewardSource = std::function<RewardSystem*()>;
  explicit RvPlacementService(DataSource data = {}, RewardSource rewards = {});
  ~RvPlacementService() override;

  std::string Name() const override { return "RvPlacementService"; }
  bool IsInitialized() const override { return _isInitialized; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  // Reads the remote record and parses its placements text, then grants the
  // rewarded videos a kill interrupted.
  engine::Task<> PostInitializeAsync() override;
  // The exactly-once path of the placements' videos.
  RewardedGrantLedger& Rewarded() { return *_rewarded; }
  // Through the exactly-once path.
  void GrantEarnedVideos() override;

  // The record is read and its master switch is on.
  bool IsEnabled() const { return _enabled; }
  // Parses the placements text: a missing "placements" member keeps the list,
  // and so does a text that does not parse (logged).
  void SetJsonConfig(const std::optional<std::string>& text);
  // The first placement of that id; null when the text has none.
  const RvPlacement* GetPlacement(const std::string& key) const;

  int32_t GetPlacementCounter(const std::string& placementId);
  int32_t GetCooldown(const std::string& placementId);  // whole seconds
  // The minimum value when none is saved.
  engine::DateTime GetNextClaimTime(const std::string& placementId);
  void IncreaseRvCounter(const std::string& id);
  void SetNextClaimTime(const std::string& placementId);
  void ResetPlacementData(const std::string& placementId);
  void ResetAllData();

  bool IsIAPRvAvailable(const std::string& placementId);
  // A quest row's offer: `progression` of `goalAmount` done, not yet completed.
  bool IsQuestRvAvailable(int32_t progression, int32_t goalAmount, bool completed, const std::string& placementId);
  bool IsChestUpgradeChipRvAvailable();

  using RewardMap = std::map<ItemNames, int32_t>;
  bool IsRotatingDailyAvailable(RewardMap& storedRewards, const std::set<std::string>* excludedRewards);
  std::tuple<std::string, ItemNames, int32_t> PickRandomReward(const RvPlacement& placement,
                                                             const std::set<std::string>* excludedRewards);
  void SetNextRandomRotatingReward(const std::set<std::string>* excludedRewards);
  void ResetRandomFreebieTimer();

  bool IsConsecutiveRvAvailable();
  void SetConsecutiveRvLevelFailed();
  void GetConsecutiveRvCounters(std::map<std::string, int32_t>& configurationLimit,
                                std::map<std::string, int32_t>& savedCounters);
  // The chest's new count; -1 without a saved entry.
  int32_t IncreaseConsecutiveRvCounter(const std::string& chestType);
  bool IsConsecutiveRvCapped();
  // The lost-battle chests whose videos are all watched and that were not
  // yet claimed, each marked claimed now; the placement's cooldown starts
  // once every chest's videos are watched. The caller grants the chests and
  // commits (`Commit`), so a chest earned before a kill is claimed at the
  // next call, and never twice.
  std::vector<ItemNames> TakeEarnedConsecutiveChests();
  // Writes every queued record at once; false when that failed.
  bool Commit();

  // Rebuilt by every `IsConsecutiveRvAvailable`.
  std::map<std::string, int32_t> RequiredRvPerChestType;

 private:
  // The placement, or null with one error per id.
  const RvPlacement* Find(const std::string& placementId);
  int32_t Limit(const std::string& placementId, const char* name);
  RvPlacementsSaveData& Save() const;
  void Store();
  // The placement's counter reached its maximum: open again once the cooldown
  // is over (the entry reset then), or when no cooldown was stored.
  bool IsOpenAfterItsMaximum(const std::string& placementId, RvPlacementParamsSaveData& entry);

  DataSource _data;
  std::unique_ptr<RewardedGrantLedger> _rewarded;
  bool _isInitialized = false;
  bool _enabled = false;
  std::vector<RvPlacement> _placements;
  std::set<std::string> _missingLogged;
};

namespace RvPlacementServiceExtensions {
// The registered service; null without a context or without the service.
RvPlacementService* GetRvPlacementService();
}  // namespace RvPlacementServiceExtensions
