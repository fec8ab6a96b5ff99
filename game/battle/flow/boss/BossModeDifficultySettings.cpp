/*
 * Answers difficulty queries for boss battles from tables parsed once at construction. Power
 * figures depend on the boss's live progress, so each query asks the progression and mission
 * sources again instead of keeping a value. Wave multipliers and starting coins are picked by the
 * caller's level, with a level-specific wave list taking precedence over the repeating ones.
 */
#include "game/battle/flow/boss/BossModeDifficultySettings.h"

#include <algorithm>

#include "game/battle/flow/boss/BossModeProgressionSubService.h"

BossModeDifficultySettings::BossModeDifficultySettings(const BossModeDifficultyByLevel& record,
                                                       IDifficultySettings& chapterMode, ProgressionSource progression,
                                                       MissionSource currentMission)
    : _levelSpecificWavePowerMultipliers(DifficultyTables::GetLevelSpecificWavePowerMultiplers(
          record.LevelSpecificWavePowerMultiplerJson, "BossModeDifficultyByLevel.LevelSpecificWavePowerMultiplerJson")),
      _startingCoin(record.StartingCoin),
      _minimumGearPower(record.MinimumGearPower),
      _maximumGearPower(record.MaximumGearPower),
      _requiredPlayerPower(record.RequiredPlayerPower),
      _chapterMode(chapterMode),
      _progression(std::move(progression)),
      _currentMission(std::move(currentMission)) {
  // The order of the lists is kept, since a level selects its list by position.
  for (WavePowerMultipler& list : DifficultyTables::GetWavePowerMultipliers(
           record.WavePowerMultiplerJson, "BossModeDifficultyByLevel.WavePowerMultiplerJson"))
    _wavePowerMultipliers.push_back(std::move(list.Values));
}

int32_t BossModeDifficultySettings::AtLevelEquivalent(const std::vector<int32_t>& table,
                                                      const BossMissionSO* mission) const {
  const BossModeProgressionSubService* progression = _progression ? _progression() : nullptr;
  // The sources may be unset or return null, for instance when no mission is being played; the
  // answer is then 0.
  if (table.empty() || !mission || !progression) return 0;
  // A locked boss can give a level equivalent of -1, which the clamp turns into the first entry.
  // With 40 entries, an equivalent of 55 reads index 39.
  const int32_t index = std::clamp(progression->GetLevelEquivalent(*mission), 0, static_cast<int32_t>(table.size()) - 1);
  return table[static_cast<size_t>(index)];
}

// The level argument is ignored; the mission being played decides.
int32_t BossModeDifficultySettings::GetRequiredPlayerPower(int32_t) {
  return AtLevelEquivalent(_requiredPlayerPower, _currentMission ? _currentMission() : nullptr);
}

int32_t BossModeDifficultySettings::GetRequiredPlayerPower(const BossMissionSO& mission) {
  return AtLevelEquivalent(_requiredPlayerPower, &mission);
}

double BossModeDifficultySettings::GetMinimumGearPower(int32_t) {
  return AtLevelEquivalent(_minimumGearPower, _currentMission ? _currentMission() : nullptr);
}

double BossModeDifficultySettings::GetMaximumGearPower(int32_t) {
  return AtLevelEquivalent(_maximumGearPower, _currentMission ? _currentMission() : nullptr);
}

const std::vector<float>* BossModeDifficultySettings::GetLevelWavesMultipliers(int32_t level) {
  if (_wavePowerMultipliers.empty()) return nullptr;
  auto specific = _levelSpecificWavePowerMultipliers.find(level);
  if (specific != _levelSpecificWavePowerMultipliers.end()) return &specific->second;
  const int32_t lists = static_cast<int32_t>(_wavePowerMultipliers.size());
  // Levels past the last list start over: with 3 lists, level 7 uses list 1. The added count keeps
  // negative levels in range: -1 % 3 is -1, then 2. The returned pointer refers to this object's
  // own table.
  return &_wavePowerMultipliers[static_cast<size_t>(((level % lists) + lists) % lists)];
}

double BossModeDifficultySettings::GetFightPowerMultiplier(int32_t level, int32_t fightIndex) {
  const std::vector<float>* list = GetLevelWavesMultipliers(level);
  if (!list || list->empty()) return 0;
  // Fights beyond the list repeat its last multiplier: with 5 entries, fight 8 reads index 4.
  return (*list)[static_cast<size_t>(std::clamp(fightIndex, 0, static_cast<int32_t>(list->size()) - 1))];
}

bool BossModeDifficultySettings::TryGetLevelSpecificWavesMultipliers(int32_t level, std::vector<float>& multipliers) {
  auto found = _levelSpecificWavePowerMultipliers.find(level);
  if (found == _levelSpecificWavePowerMultipliers.end()) return false;
  // Copies the list out; without a specific list the caller's vector is left untouched.
  multipliers = found->second;
  return true;
}

int32_t BossModeDifficultySettings::GetStartingCoin(int32_t level, int32_t levelStartingCoins) {
  // Without a table the caller's own amount stands; otherwise levels past the end use the last
  // entry.
  if (_startingCoin.empty()) return levelStartingCoins;
  return _startingCoin[static_cast<size_t>(std::clamp(level, 0, static_cast<int32_t>(_startingCoin.size()) - 1))];
}
