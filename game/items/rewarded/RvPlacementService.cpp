/*
 * Decides whether a rewarded video may be offered at a placement and counts claims against remote
 * limits. The remote text gives the limits and possible rewards; the save record holds counters,
 * times and drawn rewards. PostInitializeAsync has to read the former before the queries are of
 * use. The queries also write: they create entries and clear some whose wait is over. Lost-battle
 * chests run from IsConsecutiveRvAvailable through IncreaseConsecutiveRvCounter to
 * TakeEarnedConsecutiveChests.
 */
#include "game/items/rewarded/RvPlacementService.h"

#include <exception>

#include "engine/core/Exceptions.h"
#include "engine/loop/Player.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/AdsRecords.h"
#include "game/core/time/Realtime.h"
#include "game/core/time/TimerManager.h"
#include "game/data/CairnManager.h"
#include "game/data/DataManager.h"
#include "game/data/records/AdsSave.h"
#include "game/items/ItemService.h"
#include "game/kernel/ContextLookup.h"
#include "game/core/ads/AdsLogger.h"
#include "game/items/rewarded/RewardedGrantLedger.h"
#include "game/data/tutorial/TutorialHelpers.h"

namespace {

constexpr const char* kTag = "RvPlacementService";
constexpr const char* kCounterTag = "IncreaseRvCounter";
namespace Dict = DictionaryObjectExtensions;

}  // namespace

// Empty arguments fall back to the live data and the item service's rewards. The ledger is handed
// _data, so _data has to be initialized before _rewarded.
RvPlacementService::RvPlacementService(DataSource data, RewardSource rewards)
    : _data(data ? std::move(data) : DataSource(&CairnManager::LiveData)),
      _rewarded(std::make_unique<RewardedGrantLedger>(*this, _data,
                                                      rewards ? std::move(rewards) : RewardSource(&ItemService::FindReward))) {}

// Defined here, where the ledger's header is included, because unique_ptr needs the complete type
// to delete it.
RvPlacementService::~RvPlacementService() = default;

// One level for the whole process, returned by reference so callers can set it. It starts at -1,
// and the hook added on the first call restores that on an engine reset.
int32_t& RvPlacementService::CurrentLevel() {
  static int32_t level = -1;
  static const bool hooked = [] {
    engine::AddResetHook([] { level = -1; });
    return true;
  }();
  (void)hooked;
  return level;
}

engine::Task<> RvPlacementService::InitializeAsync(IInitializeData*) {
  _isInitialized = true;
  co_return;
}

engine::Task<> RvPlacementService::PostInitializeAsync() {
  const auto& record = RemoteConfigServiceExtension::GetRemoteConfiguration<RvPlacementRemoteConfig>();
  _enabled = record.Enabled;
  SetJsonConfig(record.JsonConfig);
  // Comes last, so what the ledger asks of this service is answered from the new limits.
  _rewarded->Redeliver();
  co_return;
}

void RvPlacementService::GrantEarnedVideos() { _rewarded->GrantEarned(); }

// Replaces the placements as a whole or not at all. Text that is missing, empty, malformed or
// without "placements" leaves the current ones in force, and a parse error is logged rather than
// thrown.
void RvPlacementService::SetJsonConfig(const std::optional<std::string>& text) {
  if (!text || text->empty()) return;
  try {
    const engine::json::Json root = engine::json::Json::parse(*text);
    if (!root.is_object()) throw engine::InvalidOperation("The placements text is not a JSON object.");
    auto placements = root.find("placements");
    if (placements == root.end()) return;
    if (!placements->is_array()) throw engine::InvalidOperation("\"placements\" is not a list.");
    std::vector<RvPlacement> parsed;
    for (const engine::json::Json& node : *placements) {
      if (!node.is_object()) throw engine::InvalidOperation("A placement is not a JSON object.");
      RvPlacement placement;
      placement.Id = node.value("id", std::string());
      if (auto limits = node.find("limits"); limits != node.end()) placement.Limits = Dict::FromJsonObject(*limits);
      if (auto rewards = node.find("rewards"); rewards != node.end()) placement.Rewards = Dict::FromJsonObject(*rewards);
      parsed.push_back(std::move(placement));
    }
    _placements = std::move(parsed);
  } catch (const std::exception& error) {
    AdsLogger().LogException(error);
  }
}

// The first placement wins when ids repeat. The pointer leads into _placements, so it must not be
// kept across a SetJsonConfig call.
const RvPlacement* RvPlacementService::GetPlacement(const std::string& key) const {
  for (const RvPlacement& placement : _placements)
    if (placement.Id == key) return &placement;
  return nullptr;
}

const RvPlacement* RvPlacementService::Find(const std::string& placementId) {
  const RvPlacement* placement = GetPlacement(placementId);
  if (!placement && _missingLogged.insert(placementId).second)
    AdsLogger().LogError("No rewarded-video placement " + placementId + " in the remote placements.", kTag);
  return placement;
}

// An unknown placement has a limit of 0, which reads as a maximum already reached and as a period
// that ends at once.
int32_t RvPlacementService::Limit(const std::string& placementId, const char* name) {
  const RvPlacement* placement = Find(placementId);
  return placement ? Dict::GetInt(placement->Limits, name) : 0;
}

// Asks the data source on each call instead of keeping the record, and throws rather than return
// null.
RvPlacementsSaveData& RvPlacementService::Save() const {
  DataManager* data = _data();
  RvPlacementsSaveData* save = data ? data->GetData<RvPlacementsSaveData>() : nullptr;
  if (!save) throw engine::InvalidOperation("The rewarded-video placements record is not loaded.");
  return *save;
}

void RvPlacementService::Store() { Save().Save(); }

int32_t RvPlacementService::GetPlacementCounter(const std::string& placementId) {
  const int32_t maximum = Limit(placementId, PARAM_MAX_PERIOD);
  RvPlacementsSaveData& save = Save();
  auto it = save.Placements.find(placementId);
  // Without a saved counter the answer is the maximum, not 0: a maximum of 5 reports 5.
  if (it == save.Placements.end() || !it->second.Params.contains(PARAM_CLAIM_COUNTER)) return maximum;
  return it->second.GetClaimCounter();
}

int32_t RvPlacementService::GetCooldown(const std::string& placementId) {
  // Milliseconds to whole seconds, rounded down: a period of 90500 gives 90.
  return Limit(placementId, PARAM_PERIOD) / 1000;
}

engine::DateTime RvPlacementService::GetNextClaimTime(const std::string& placementId) {
  RvPlacementsSaveData& save = Save();
  auto it = save.Placements.find(placementId);
  if (it == save.Placements.end()) return engine::DateTime::MinValue();
  return it->second.GetTime(PARAM_NEXT_CLAIM_TIME).value_or(engine::DateTime::MinValue());
}

// Counts one claim and restarts the wait at each claim, not only at the last. With a period of
// 3600000 ms, claims at 10:00 and 10:30 set the next claim time to 11:00 and then 11:30.
// IsIAPRvAvailable looks at that time only once the counter is at the maximum.
void RvPlacementService::IncreaseRvCounter(const std::string& id) {
  RvPlacementParamsSaveData& entry = Save().Placements[id];
  const engine::DateTime now = Realtime::UtcNow();
  const int32_t period = Limit(id, PARAM_PERIOD);
  entry.IncreaseClaimCounter();
  entry.SetTime(PARAM_CLAIM_TIME, now);
  entry.SetTime(PARAM_NEXT_CLAIM_TIME, now + engine::TimeSpan::FromMilliseconds(period));
  AdsLogger().Log("Current time:" + now.ToString(), kCounterTag);
  AdsLogger().Log("Next claim time: " + entry.Params[PARAM_NEXT_CLAIM_TIME].get<std::string>(), kCounterTag);
  AdsLogger().Log("Cooldown: " + std::to_string(period) + " ms", kCounterTag);
  AdsLogger().Log("Increase counter for " + id, kCounterTag);
  Store();
}

void RvPlacementService::SetNextClaimTime(const std::string& placementId) {
  RvPlacementsSaveData& save = Save();
  auto it = save.Placements.find(placementId);
  if (it == save.Placements.end()) return;
  const engine::DateTime now = Realtime::UtcNow();
  it->second.SetTime(PARAM_CLAIM_TIME, now);
  it->second.SetTime(PARAM_NEXT_CLAIM_TIME,
                     now + engine::TimeSpan::FromMilliseconds(Limit(placementId, PARAM_PERIOD)));
  Store();
}

// Blanks the whole entry, with its counter, times, drawn rewards and claimed marks, and stores
// that at once.
void RvPlacementService::ResetPlacementData(const std::string& placementId) {
  Save().Placements[placementId] = RvPlacementParamsSaveData();
  Store();
  AdsLogger().Log("Resetting placement data for " + placementId, kTag);
}

void RvPlacementService::ResetAllData() {
  Save().ClearAllPlacements();
  Store();
  AdsLogger().Log("Resetting all RV placement data", kTag);
}

// Called with the counter at its maximum. With a next claim time of 11:30 the placement is closed
// at 11:29; at 11:30 the reset clears the counter and a new round starts. An entry without a time
// is open and is not reset.
bool RvPlacementService::IsOpenAfterItsMaximum(const std::string& placementId, RvPlacementParamsSaveData& entry) {
  std::optional<engine::DateTime> next = entry.GetTime(PARAM_NEXT_CLAIM_TIME);
  if (!next) return true;
  if (Realtime::UtcNow() < *next) return false;
  ResetPlacementData(placementId);
  return true;
}

bool RvPlacementService::IsIAPRvAvailable(const std::string& placementId) {
  // A placement the remote text lacks has no limits to count against: closed.
  if (!IsEnabled() || !Find(placementId)) return false;
  RvPlacementsSaveData& save = Save();
  auto it = save.Placements.find(placementId);
  if (it == save.Placements.end()) {
    // Creates a blank entry in memory only; it reaches the save with a later Store.
    save.Placements[placementId];
    return true;
  }
  if (it->second.GetClaimCounter() >= Limit(placementId, PARAM_MAX_PERIOD))
    return IsOpenAfterItsMaximum(placementId, it->second);
  return true;
}

// Open when enough of an unfinished quest is done and claims remain: 7 of 10 is 70 %, which passes
// a threshold of 50. No next claim time is consulted, so a placement at its maximum stays closed
// until its entry is reset.
bool RvPlacementService::IsQuestRvAvailable(int32_t progression, int32_t goalAmount, bool completed,
                                            const std::string& placementId) {
  try {
    if (!IsEnabled()) return false;
    const RvPlacement* placement = Find(placementId);
    if (!placement || completed) return false;
    // In single precision, as the share is authored: 1/3 of a goal is 33.333336 %.
    const float done = static_cast<float>(progression) / static_cast<float>(goalAmount) * 100.0f;
    if (done < Dict::GetFloat(placement->Limits, PARAM_COMPLETED_PCT)) return false;
    RvPlacementsSaveData& save = Save();
    auto it = save.Placements.find(placementId);
    if (it != save.Placements.end())
      return it->second.GetClaimCounter() < Dict::GetInt(placement->Limits, PARAM_MAX_PERIOD);
    save.Placements[placementId];
    return true;
  } catch (const std::exception& error) {
    // Save throws while the record is not loaded; the caller gets a plain no instead.
    AdsLogger().LogException(error);
    return false;
  }
}

bool RvPlacementService::IsChestUpgradeChipRvAvailable() {
  if (!TutorialHelpers::IsTutorialCompleted(TutorialId::DailyChest) || !IsEnabled() ||
      !Find(PLACEMENT_CHEST_UPGRADE_CHIP_KEY))
    return false;
  RvPlacementsSaveData& save = Save();
  RvPlacementParamsSaveData* entry = save.TryGetValidPlacement(PLACEMENT_CHEST_UPGRADE_CHIP_KEY);
  if (!entry) {
    save.Placements[PLACEMENT_CHEST_UPGRADE_CHIP_KEY] = RvPlacementParamsSaveData();
    Store();
    return true;
  }
  const int32_t maximum = Limit(PLACEMENT_CHEST_UPGRADE_CHIP_KEY, PARAM_MAX_PERIOD);
  AdsLogger().Log("CURRENT COUNTER: " + std::to_string(entry->GetClaimCounter()) + " / " + std::to_string(maximum),
                  kTag);
  if (entry->GetClaimCounter() < maximum) return true;
  if (std::optional<engine::DateTime> next = entry->GetTime(PARAM_NEXT_CLAIM_TIME))
    AdsLogger().Log("CURRENT TIME: " + Realtime::UtcNow().ToString() + ", NEXT CLAIM TIME: " + next->ToString(),
                    kCounterTag);
  return IsOpenAfterItsMaximum(PLACEMENT_CHEST_UPGRADE_CHIP_KEY, *entry);
}

// The name is returned beside the item because the save is keyed by name and storedRewards by
// item. A name that is no item gives -1 as its item.
std::tuple<std::string, ItemNames, int32_t> RvPlacementService::PickRandomReward(
    const RvPlacement& placement, const std::set<std::string>* excludedRewards) {
  const std::string name = Dict::GetRandomKey(placement.Rewards, excludedRewards);
  return {name, ItemNamesHelper::ToEnum(name, static_cast<ItemNames>(-1)), Dict::GetInt(placement.Rewards, name)};
}

// A drawn reward is saved and given again on later calls, so asking twice does not change the
// offer, and excludedRewards matters only for a new draw. On a false answer storedRewards is
// empty.
bool RvPlacementService::IsRotatingDailyAvailable(RewardMap& storedRewards,
                                                  const std::set<std::string>* excludedRewards) {
  storedRewards.clear();
  if (!IsEnabled()) return false;
  RvPlacementsSaveData& save = Save();
  auto it = save.Placements.find(PLACEMENT_ROTATING_DAILY_KEY);
  if (it != save.Placements.end() && !it->second.Rewards.empty()) {
    for (const auto& [name, amount] : it->second.Rewards)
      storedRewards[ItemNamesHelper::ToEnum(name, static_cast<ItemNames>(-1))] = amount;
    std::optional<engine::DateTime> next = it->second.GetTime(PARAM_NEXT_CLAIM_TIME);
    // A due claim time only removes the running timer; the saved reward stays on offer.
    if (next && Realtime::UtcNow() >= *next) ResetRandomFreebieTimer();
    return true;
  }
  const RvPlacement* placement = Find(PLACEMENT_ROTATING_DAILY_KEY);
  // Nothing to draw from: no offer rather than an empty one.
  if (!placement || placement->Rewards.empty()) return false;
  const auto [name, item, amount] = PickRandomReward(*placement, excludedRewards);
  storedRewards[item] = amount;
  RvPlacementParamsSaveData entry;
  entry.Rewards[name] = amount;
  save.Placements[PLACEMENT_ROTATING_DAILY_KEY] = std::move(entry);
  Store();
  return true;
}

// Swaps the reward of an existing entry and leaves its counter and times alone; the first entry
// comes from IsRotatingDailyAvailable.
void RvPlacementService::SetNextRandomRotatingReward(const std::set<std::string>* excludedRewards) {
  const RvPlacement* placement = Find(PLACEMENT_ROTATING_DAILY_KEY);
  if (!placement || placement->Rewards.empty()) return;
  const auto [name, item, amount] = PickRandomReward(*placement, excludedRewards);
  RvPlacementsSaveData& save = Save();
  if (auto it = save.Placements.find(PLACEMENT_ROTATING_DAILY_KEY); it != save.Placements.end())
    it->second.Rewards = {{name, amount}};
  Store();
}

void RvPlacementService::ResetRandomFreebieTimer() {
  TimerManager* timers = ContextLookup::Find<TimerManager>();
  if (timers && timers->RemoveTimer("RandomFreebie")) AdsLogger().Log("Removed RandomFreebie timer", kTag);
}

// Without a next claim time, the failed level and the chests' remaining videos decide. Once that
// time is set, it alone does: closed until then, afterwards reset and open. The required counts
// are rebuilt here from the remote limits and summed by IsConsecutiveRvCapped, which therefore has
// to run after this.
bool RvPlacementService::IsConsecutiveRvAvailable() {
  if (!IsEnabled()) return false;
  RequiredRvPerChestType.clear();
  const RvPlacement* placement = Find(PLACEMENT_CONSECUTIVE_LOSS_KEY);
  if (!placement) return false;
  if (Dict::DictionaryPtr chests = Dict::GetDictionary(placement->Limits, PARAM_REWARDS))
    for (const auto& [chest, value] : *chests)
      if (Dict::DictionaryPtr limits = Dict::GetDictionary(*chests, chest))
        RequiredRvPerChestType[chest] = Dict::GetInt(*limits, PARAM_REQUIRED_RV);
  RvPlacementsSaveData& save = Save();
  if (RvPlacementParamsSaveData* entry = save.TryGetValidPlacement(PLACEMENT_CONSECUTIVE_LOSS_KEY)) {
    std::optional<engine::DateTime> next = entry->GetTime(PARAM_NEXT_CLAIM_TIME);
    if (!next) {
      // After SetConsecutiveRvLevelFailed at level 12 the answer is no until CurrentLevel changes.
      if (entry->GetInt("failed_level") == CurrentLevel()) return false;
      return !IsConsecutiveRvCapped();
    }
    if (Realtime::UtcNow() < *next) return false;
    ResetPlacementData(PLACEMENT_CONSECUTIVE_LOSS_KEY);
    return true;
  }
  RvPlacementParamsSaveData entry;
  for (const auto& [chest, required] : RequiredRvPerChestType) entry.Params[chest] = 0;
  entry.Params["failed_level"] = -1;
  save.Placements[PLACEMENT_CONSECUTIVE_LOSS_KEY] = std::move(entry);
  Store();
  return true;
}

void RvPlacementService::SetConsecutiveRvLevelFailed() {
  Save().Placements[PLACEMENT_CONSECUTIVE_LOSS_KEY].Params["failed_level"] = CurrentLevel();
  Store();
}

// The chests come from the remote limits, so a saved counter of a chest no longer listed is left
// out, and a listed chest counts 0 while there is no entry.
void RvPlacementService::GetConsecutiveRvCounters(std::map<std::string, int32_t>& configurationLimit,
                                                  std::map<std::string, int32_t>& savedCounters) {
  configurationLimit.clear();
  savedCounters.clear();
  const RvPlacement* placement = Find(PLACEMENT_CONSECUTIVE_LOSS_KEY);
  Dict::DictionaryPtr chests = placement ? Dict::GetDictionary(placement->Limits, PARAM_REWARDS) : nullptr;
  if (!chests) return;
  RvPlacementsSaveData& save = Save();
  auto entry = save.Placements.find(PLACEMENT_CONSECUTIVE_LOSS_KEY);
  for (const auto& [chest, value] : *chests) {
    savedCounters[chest] = entry == save.Placements.end() ? 0 : entry->second.GetInt(chest);
    if (Dict::DictionaryPtr limits = Dict::GetDictionary(*chests, chest))
      configurationLimit[chest] = Dict::GetInt(*limits, PARAM_REQUIRED_RV);
  }
}

// Returns the new count, or -1 with nothing written when there is no entry to count in.
int32_t RvPlacementService::IncreaseConsecutiveRvCounter(const std::string& chestType) {
  RvPlacementsSaveData& save = Save();
  auto entry = save.Placements.find(PLACEMENT_CONSECUTIVE_LOSS_KEY);
  if (entry == save.Placements.end()) return -1;
  const int32_t count = entry->second.GetInt(chestType) + 1;
  entry->second.Params[chestType] = count;
  Store();
  return count;
}

// Compares totals, not chest by chest: needs of 1 and 3 with 1 and 2 watched give 3 of 4, so not
// capped. Without required counts, 0 >= 0 makes it capped.
bool RvPlacementService::IsConsecutiveRvCapped() {
  int32_t required = 0, saved = 0;
  for (const auto& [chest, count] : RequiredRvPerChestType) required += count;
  std::map<std::string, int32_t> limits, counters;
  GetConsecutiveRvCounters(limits, counters);
  for (const auto& [chest, count] : counters) saved += count;
  AdsLogger().Log("Total saved RV: " + std::to_string(saved) + ", Total required RV: " + std::to_string(required),
                  kTag);
  return saved >= required;
}

// Returns the chests whose videos are all watched and marks them claimed, so a later call skips
// them. With one chest needing 1 and another 3, counters of 1 and 1 return the first; at 1 and 3
// the second follows and the wait begins. Resetting the entry clears the marks.
std::vector<ItemNames> RvPlacementService::TakeEarnedConsecutiveChests() {
  std::vector<ItemNames> earned;
  RvPlacementsSaveData& save = Save();
  auto entry = save.Placements.find(PLACEMENT_CONSECUTIVE_LOSS_KEY);
  if (entry == save.Placements.end()) return earned;
  std::map<std::string, int32_t> limits, counters;
  GetConsecutiveRvCounters(limits, counters);
  bool all = !limits.empty(), changed = false;
  for (const auto& [chest, required] : limits) {
    const int32_t watched = counters[chest];
    if (watched < required) {
      all = false;
      continue;
    }
    const std::string claimed = "claimed_" + chest;
    if (entry->second.GetInt(claimed) != 0) continue;
    std::optional<ItemNames> id = engine::json::EnumFromString<ItemNames>(chest);
    // An unknown chest is not marked, yet it does not hold back the wait for the rest.
    if (!id) {
      AdsLogger().LogError("The lost-battle chest " + chest + " is no item; it is not granted.", kTag);
      continue;
    }
    entry->second.Params[claimed] = 1;
    earned.push_back(*id);
    changed = true;
  }
  // Set only when there is no time yet, so later calls do not push it back. SetNextClaimTime
  // stores the new marks too, so the other branch alone needs Store.
  if (all && !entry->second.GetTime(PARAM_NEXT_CLAIM_TIME)) {
    AdsLogger().Log("CONSECUTIVE RV CAPPED!", kTag);
    SetNextClaimTime(PLACEMENT_CONSECUTIVE_LOSS_KEY);
  } else if (changed) {
    Store();
  }
  return earned;
}

// Passes on the answer of CommitNow; without a data manager it returns false where Save would
// throw.
bool RvPlacementService::Commit() {
  DataManager* data = _data();
  return data && data->CommitNow();
}

namespace RvPlacementServiceExtensions {
RvPlacementService* GetRvPlacementService() { return ContextLookup::Find<RvPlacementService>(); }
}  // namespace RvPlacementServiceExtensions
