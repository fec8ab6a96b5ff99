#pragma once
// Everything about one boss's progression: whether it is unlocked, its level
// and hard-mode tier, the level record and rewards of its next battle, the
// level equivalent that drives its difficulty, and the advance after a win.
//
// Each boss has tiers 0 to MaxHardModeLevel - 1 of N levels each; the save
// holds per boss the tier t and the progress p (levels won in the tier).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/battle/flow/boss/BossMission.h"
#include "game/battle/flow/boss/BossModeConfig.h"

struct BossSave;
class ItemService;

class BossModeProgressionSubService {
 public:
  using SaveSource = std::function<BossSave*()>;

  // Runs the hard-mode migration once: a boss whose progress reached N below
  // the last tier opens its next tier. Every argument outlives the object;
  // `updateLeaderboard` runs after every advance.
  BossModeProgressionSubService(const BossModeConfig& config, const BossMissionSettingsSO& missions,
                                const ItemService* catalogue, SaveSource save, std::function<void()> updateLeaderboard);

  // The default record for a foreshadowed mission, else the configured boss
  // named by its LevelID; null when the configuration lacks it.
  const BossInfo* GetBossInfo(const BossMissionSO& mission) const;

  bool IsForeshadowed(const BossMissionSO& mission) const { return mission.IsForeshadowed(); }
  // Foreshadowed, without a boss record, or its previous boss not completed.
  bool IsLock(const BossMissionSO& mission) const;
  bool IsMaxLevel(const BossMissionSO& mission) const;
  // Whether the boss before `bossName` in the configuration has won enough
  // levels (or reached a tier); true for the first boss and unknown names.
  bool IsPreviousBossCompleted(const std::string& bossName) const;

  // -1 when locked, else p clamped to 0..N - 1.
  int32_t GetCurrentLevel(const BossMissionSO& mission) const;
  // t whatever the lock.
  int32_t GetHardModeLevel(const BossMissionSO& mission) const;
  // -1 when locked, else t.
  int32_t GetCurrentHardModeLevel(const BossMissionSO& mission) const;
  // current level + N x (t + the mission's index): the index of the difficulty tables.
  int32_t GetLevelEquivalent(const BossMissionSO& mission) const;
  int32_t GetLockDuration(const BossMissionSO& mission) const;
  // The mission's index in the list, 0 when absent.
  int32_t GetBossLevelIndex(const BossMissionSO& mission) const;
  // The level record of the next battle (the same in every tier); null
  // without a boss record.
  const BossLevel* GetBossLevel(const BossMissionSO& mission) const;

  // The rewards of the next battle, from flat index t x N + current level
  // (the last reward list past its end).
  std::vector<BossReward> GetRewards(const BossMissionSO& mission, bool isWin) const;
  // The win rewards of each level of the current tier.
  std::vector<std::vector<BossReward>> GetAllRewardsListForCurrentHardModeLevel(const BossMissionSO& mission) const;
  // The same summed per item, in order of first appearance.
  std::vector<BossReward> GetAllRewardsForCurrentHardModeLevelSquashed(const BossMissionSO& mission) const;

  // The index of the last unlocked mission walking from the first; 0 when
  // the first is locked.
  int32_t GetLastUnlockedBossLevelIndex() const;
  // The mission at that index; null without missions.
  const BossMissionSO* GetBossMission() const;
  const std::vector<BossMissionSO>& GetAllBossMissions() const { return _bossMissionsSettings.AllBossMissions; }

  // After a won battle: one level more, the next tier when the tier is
  // done, then the leaderboard.
  void IncrementBossLevel(const BossMissionSO& mission);
  // Opens the next tier with progress 0, unless the last tier is reached.
  void IncrementBossHardModeLevel(const BossMissionSO& mission);

  // True when `mission` is the one whose tier rose last; that mark is then
  // forgotten. A different mission asking leaves it for its own.
  bool TakeHardModeRecentlyUnlocked(const BossMissionSO& mission);

 private:
  int32_t LevelsPerTier(const BossInfo& boss) const { return boss.NbLevelsPerHardcoreMode; }
  int32_t Progress(const BossMissionSO& mission) const;
  void ReportMissionsAgainstConfig() const;

  const BossModeConfig& _bossModeConfig;
  const BossMissionSettingsSO& _bossMissionsSettings;
  const ItemService* _catalogue;
  SaveSource _save;
  std::function<void()> _updateLeaderboard;
  BossInfo _defaultBossInfo = BossInfo::Default();
  const BossMissionSO* _lastHardModeUnlockedBossMission = nullptr;
};
