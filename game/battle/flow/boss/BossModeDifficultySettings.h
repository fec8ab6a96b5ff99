#pragma once
// The boss mode's difficulty tables. The power tables are indexed by the
// boss's level equivalent (its level, tier and place in the mission list),
// whatever level the caller names; the wave lists by the level asked. The
// power threshold and the enemy spawn modifiers are the chapter mode's.
#include <functional>
#include <map>
#include <vector>

#include "game/battle/flow/DifficultySettings.h"

class BossMissionSO;
class BossModeProgressionSubService;

class BossModeDifficultySettings final : public IDifficultySettings {
 public:
  using ProgressionSource = std::function<const BossModeProgressionSubService*()>;
  using MissionSource = std::function<const BossMissionSO*()>;

  // Reads the record once. `chapterMode` outlives the object; the sources
  // give the boss progression and the mission being played (null for none).
  BossModeDifficultySettings(const BossModeDifficultyByLevel& record, IDifficultySettings& chapterMode,
                             ProgressionSource progression, MissionSource currentMission);

  double PowerThreshold() override { return _chapterMode.PowerThreshold(); }
  int32_t GetEnemySpawnModifier(int32_t level, int32_t wave) override {
    return _chapterMode.GetEnemySpawnModifier(level, wave);
  }
  // Of the mission being played.
  int32_t GetRequiredPlayerPower(int32_t level) override;
  int32_t GetRequiredPlayerPower(const BossMissionSO& mission);
  double GetFightPowerMultiplier(int32_t level, int32_t fightIndex) override;
  const std::vector<float>* GetLevelWavesMultipliers(int32_t level) override;
  bool TryGetLevelSpecificWavesMultipliers(int32_t level, std::vector<float>& multipliers) override;
  int32_t GetStartingCoin(int32_t level, int32_t levelStartingCoins) override;
  double GetMinimumGearPower(int32_t level) override;
  double GetMaximumGearPower(int32_t level) override;

 private:
  // The table at the mission's level equivalent, clamped; 0 for an empty
  // table or without a mission.
  int32_t AtLevelEquivalent(const std::vector<int32_t>& table, const BossMissionSO* mission) const;

  std::vector<std::vector<float>> _wavePowerMultipliers;
  std::map<int32_t, std::vector<float>> _levelSpecificWavePowerMultipliers;
  std::vector<int32_t> _startingCoin;
  std::vector<int32_t> _minimumGearPower;
  std::vector<int32_t> _maximumGearPower;
  std::vector<int32_t> _requiredPlayerPower;
  IDifficultySettings& _chapterMode;
  ProgressionSource _progression;
  MissionSource _currentMission;
};
