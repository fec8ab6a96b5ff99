/*
 * Works out which bosses are open, which level and tier each is at, and what a battle pays, by
 * combining the mission list, the boss configuration and the save. The save is fetched through its
 * source on each query, so the answers follow whatever save is current and fall back to zero
 * progress without one. A win enters through the level increment, which may move the boss up a
 * tier and then refreshes the leaderboard. Missions are recognised by address in places, so
 * callers must pass the objects of the mission list, not copies.
 */
#include "game/battle/flow/boss/BossModeProgressionSubService.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/text/Parse.h"
#include "game/data/records/BossSave.h"
#include "game/items/ItemService.h"

BossModeProgressionSubService::BossModeProgressionSubService(const BossModeConfig& config,
                                                             const BossMissionSettingsSO& missions,
                                                             const ItemService* catalogue, SaveSource save,
                                                             std::function<void()> updateLeaderboard)
    : _bossModeConfig(config),
      _bossMissionsSettings(missions),
      _catalogue(catalogue),
      _save(std::move(save)),
      _updateLeaderboard(std::move(updateLeaderboard)) {
  ReportMissionsAgainstConfig();
  // Catches up a save whose boss has already finished its tier, as can happen when the tier count
  // has grown since. A boss at 10 of 10 levels in tier 0 moves to tier 1 here, without waiting for
  // another win.
  const int32_t maxTier = _bossModeConfig.GetMaxHardModeLevel();
  for (const BossMissionSO& mission : GetAllBossMissions()) {
    const BossInfo* boss = GetBossInfo(mission);
    if (boss && maxTier >= 1 && GetHardModeLevel(mission) < maxTier && Progress(mission) >= LevelsPerTier(*boss))
      IncrementBossHardModeLevel(mission);
  }
}

void BossModeProgressionSubService::ReportMissionsAgainstConfig() const {
  const std::vector<BossInfo>& bosses = _bossModeConfig.BossInfos();
  // One past the furthest configuration position met so far; a mission whose boss lies before it
  // is out of order.
  size_t next = 0;
  for (const BossMissionSO& mission : GetAllBossMissions()) {
    if (mission.IsForeshadowed()) continue;
    const BossInfo* boss = nullptr;
    if (!_bossModeConfig.TryGetBoss(mission.LevelID, boss)) {
      engine::Log::Error("Boss mission \"" + mission.LevelID + "\" names no configured boss; it stays locked.");
      continue;
    }
    if (boss->Name != mission.LevelID)
      engine::Log::Warning("Boss mission \"" + mission.LevelID + "\" and its boss \"" + boss->Name +
                           "\" differ in letter case; they are matched ignoring it.");
    // The pointer refers into this same list, so the subtraction gives the boss's position.
    const size_t at = static_cast<size_t>(boss - bosses.data());
    // With bosses A, B, C and missions A, C, B, C raises the mark to 3 and B at position 1 is
    // reported.
    if (at < next)
      engine::Log::Error("Boss mission \"" + mission.LevelID +
                         "\" comes in another order than its boss in the configuration; unlocks follow the configuration.");
    next = std::max(next, at + 1);
  }
}

const BossInfo* BossModeProgressionSubService::GetBossInfo(const BossMissionSO& mission) const {
  // Foreshadowed missions need no configured boss; the built-in record keeps callers from handling
  // them apart.
  if (mission.IsForeshadowed()) return &_defaultBossInfo;
  const BossInfo* boss = nullptr;
  return _bossModeConfig.TryGetBoss(mission.LevelID, boss) ? boss : nullptr;
}

int32_t BossModeProgressionSubService::Progress(const BossMissionSO& mission) const {
  const BossSave* save = _save ? _save() : nullptr;
  return save ? save->GetProgress(mission.LevelID) : 0;
}

bool BossModeProgressionSubService::IsLock(const BossMissionSO& mission) const {
  if (mission.IsForeshadowed()) return true;
  const BossInfo* boss = GetBossInfo(mission);
  // A mission without a configured boss is locked too. The configuration's spelling of the name is
  // passed on, not the mission's.
  return !boss || !IsPreviousBossCompleted(boss->Name);
}

bool BossModeProgressionSubService::IsPreviousBossCompleted(const std::string& bossName) const {
  const std::vector<BossInfo>& bosses = _bossModeConfig.BossInfos();
  if (bosses.empty() || engine::Strings::Trim(bossName).empty()) return false;
  auto found = std::find_if(bosses.begin(), bosses.end(),
                            [&](const BossInfo& b) { return engine::Strings::EqualsIgnoreCase(b.Name, bossName); });
  // The first boss has no predecessor and is open from the start. A name absent from the list also
  // gets true here, which is why the lock test handles unknown bosses itself.
  if (found == bosses.begin() || found == bosses.end()) return true;
  const BossInfo& previous = *(found - 1);
  if (previous.Levels.empty()) return false;
  const BossSave* save = _save ? _save() : nullptr;
  if (!save || !save->HasProgress(previous.Name)) return false;
  // Moving up a tier resets the level progress, so the tier must be asked first; otherwise a boss
  // just promoted would lock its successor again.
  if (save->GetHardModeLevel(previous.Name) > 0) return true;
  // With an unlock level of 5, progress 4 keeps the next boss locked and progress 5 opens it, even
  // if the tier has more levels to go.
  return save->GetProgress(previous.Name) >= previous.NextChapterUnlockLevel;
}

bool BossModeProgressionSubService::IsMaxLevel(const BossMissionSO& mission) const {
  const BossInfo* boss = GetBossInfo(mission);
  const int32_t maxTier = _bossModeConfig.GetMaxHardModeLevel();
  // A tier at or past the limit counts as finished whatever the level progress is; a limit below 1
  // disables this test.
  if (maxTier >= 1 && GetHardModeLevel(mission) >= maxTier) return true;
  return boss && Progress(mission) >= LevelsPerTier(*boss);
}

int32_t BossModeProgressionSubService::GetCurrentLevel(const BossMissionSO& mission) const {
  const BossInfo* boss = GetBossInfo(mission);
  if (!boss || IsLock(mission)) return -1;
  // Progress counts won levels, so it also serves as the zero-based index of the next one. On a
  // finished last tier it can reach the level count, 10 of 10, and is held at index 9.
  return std::clamp(Progress(mission), 0, std::max(LevelsPerTier(*boss) - 1, 0));
}

int32_t BossModeProgressionSubService::GetHardModeLevel(const BossMissionSO& mission) const {
  const BossSave* save = _save ? _save() : nullptr;
  return save ? save->GetHardModeLevel(mission.LevelID) : 0;
}

int32_t BossModeProgressionSubService::GetCurrentHardModeLevel(const BossMissionSO& mission) const {
  return IsLock(mission) ? -1 : GetHardModeLevel(mission);
}

int32_t BossModeProgressionSubService::GetLevelEquivalent(const BossMissionSO& mission) const {
  const BossInfo* boss = GetBossInfo(mission);
  const int32_t n = boss ? LevelsPerTier(*boss) : 0;
  // Both a tier and a place in the mission list weigh one full tier of levels. Level index 3 in
  // tier 1 of the third mission, with 10 levels per tier, gives 3 + 10 * (1 + 2) = 33. A locked
  // boss contributes -1 as its level.
  return GetCurrentLevel(mission) + n * (GetHardModeLevel(mission) + GetBossLevelIndex(mission));
}

int32_t BossModeProgressionSubService::GetLockDuration(const BossMissionSO& mission) const {
  const BossInfo* boss = GetBossInfo(mission);
  return boss ? boss->LockedDuration : 0;
}

int32_t BossModeProgressionSubService::GetBossLevelIndex(const BossMissionSO& mission) const {
  const auto& missions = GetAllBossMissions();
  // Compares addresses, so a copy of a mission is not found and counts as index 0.
  for (size_t i = 0; i < missions.size(); ++i)
    if (&missions[i] == &mission) return static_cast<int32_t>(i);
  return 0;
}

const BossLevel* BossModeProgressionSubService::GetBossLevel(const BossMissionSO& mission) const {
  const BossInfo* boss = GetBossInfo(mission);
  if (!boss || boss->Levels.empty()) return nullptr;
  const int32_t last = static_cast<int32_t>(boss->Levels.size()) - 1;
  // A locked boss, whose current level is -1, shows its first level. The upper clamp covers a
  // level list shorter than the tier.
  return &boss->Levels[static_cast<size_t>(std::clamp(GetCurrentLevel(mission), 0, last))];
}

std::vector<BossReward> BossModeProgressionSubService::GetRewards(const BossMissionSO& mission, bool isWin) const {
  const BossInfo* boss = GetBossInfo(mission);
  if (!boss || !_catalogue || boss->Rewards.empty()) return {};
  // Reward lists run through the tiers without a break: tier 2, level index 3 and 10 levels per
  // tier give entry 23.
  const int32_t flat = GetHardModeLevel(mission) * LevelsPerTier(*boss) + GetCurrentLevel(mission);
  // Past the authored lists the last one repeats, so higher tiers go on paying.
  return boss->GetRewards(isWin, std::min(flat, static_cast<int32_t>(boss->Rewards.size()) - 1), *_catalogue);
}

std::vector<std::vector<BossReward>> BossModeProgressionSubService::GetAllRewardsListForCurrentHardModeLevel(
    const BossMissionSO& mission) const {
  std::vector<std::vector<BossReward>> lists;
  const BossInfo* boss = GetBossInfo(mission);
  if (!boss || !_catalogue) return lists;
  const int32_t n = LevelsPerTier(*boss);
  const int32_t first = GetHardModeLevel(mission) * n;
  // Win-only rewards are included. Unlike the payout of a battle, indexes past the authored lists
  // give empty lists here, so the result has one entry per level of the tier.
  for (int32_t i = 0; i < n; ++i) lists.push_back(boss->GetRewards(true, first + i, *_catalogue));
  return lists;
}

std::vector<BossReward> BossModeProgressionSubService::GetAllRewardsForCurrentHardModeLevelSquashed(
    const BossMissionSO& mission) const {
  std::vector<BossReward> squashed;
  for (const auto& level : GetAllRewardsListForCurrentHardModeLevel(mission)) {
    for (const BossReward& reward : level) {
      // Items are merged by identity alone. Two rewards of one item with amounts 50 and 30 become
      // a single 80, placed where the item first appeared and carrying the item's own rarity.
      auto same = std::find_if(squashed.begin(), squashed.end(),
                               [&](const BossReward& r) { return r.Item() == reward.Item(); });
      if (same == squashed.end())
        squashed.emplace_back(*reward.Item(), reward.Item()->Rarity, reward.Amount());
      else
        *same = BossReward(*same->Item(), same->Rarity(), same->Amount() + reward.Amount());
    }
  }
  return squashed;
}

int32_t BossModeProgressionSubService::GetLastUnlockedBossLevelIndex() const {
  const auto& missions = GetAllBossMissions();
  int32_t last = 0;
  // Stops at the first locked mission, so an open one behind it is not counted: open, open,
  // locked, open gives 1. The result is 0 when the first mission is locked or the list is empty.
  for (size_t i = 0; i < missions.size() && !IsLock(missions[i]); ++i) last = static_cast<int32_t>(i);
  return last;
}

const BossMissionSO* BossModeProgressionSubService::GetBossMission() const {
  const auto& missions = GetAllBossMissions();
  return missions.empty() ? nullptr : &missions[static_cast<size_t>(GetLastUnlockedBossLevelIndex())];
}

void BossModeProgressionSubService::IncrementBossLevel(const BossMissionSO& mission) {
  BossSave* save = _save ? _save() : nullptr;
  if (!save) {
    engine::Log::Error("Boss mission \"" + mission.LevelID + "\" won without a loaded boss save; nothing advances.");
    return;
  }
  save->IncrementBossLevel(mission.LevelID);
  // Must follow the increment, since the test reads the progress just saved: the win that takes 9
  // to 10 of 10 finishes the tier. The leaderboard comes last so that it is refreshed after both
  // changes.
  if (IsMaxLevel(mission)) IncrementBossHardModeLevel(mission);
  if (_updateLeaderboard) _updateLeaderboard();
}

void BossModeProgressionSubService::IncrementBossHardModeLevel(const BossMissionSO& mission) {
  BossSave* save = _save ? _save() : nullptr;
  // Tiers count from 0, so with a limit of 4 the highest one reached is 3: a boss in tier 3 gives
  // 3 + 1 >= 4 and stays there with its progress kept.
  if (!save || GetHardModeLevel(mission) + 1 >= _bossModeConfig.GetMaxHardModeLevel()) return;
  save->IncrementHardModeLevel(mission.LevelID);
  save->ResetBossLevel(mission.LevelID);
  // Only the latest promotion is remembered; a later one for another mission replaces it.
  _lastHardModeUnlockedBossMission = &mission;
}

bool BossModeProgressionSubService::TakeHardModeRecentlyUnlocked(const BossMissionSO& mission) {
  if (_lastHardModeUnlockedBossMission != &mission) return false;
  // Cleared on reading, so one promotion is reported once. Asking about a different mission leaves
  // it pending.
  _lastHardModeUnlockedBossMission = nullptr;
  return true;
}
