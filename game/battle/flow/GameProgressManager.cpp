/*
 * Tracks where the player stands in a battle. SetLevel chooses the level, GenerateFight builds its
 * fights and their power, OnStarGame goes to the first fight and OnWinWave moves on by one.
 * SetLevel has to come before GenerateFight, which builds nothing without a level. CurrentFight
 * mirrors AllFights[FightIndex], so code that moves the index must move both, as the snapshot
 * methods do when they restore it.
 */
#include "game/battle/flow/GameProgressManager.h"

#include <algorithm>
#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "game/core/utilities/SceneSingleton.h"

GameProgressManager* GameProgressManager::Instance() { return SceneSingleton<GameProgressManager>::Instance(); }

void GameProgressManager::Awake() {
  (void)SceneSingleton<GameProgressManager>::Claim(this);
  // The lambda captures nothing and asks for the instance on each call, so the lookup holds no
  // pointer to this object.
  IGameProgressManager::SetLookup([]() -> IGameProgressManager* { return Instance(); });
}

void GameProgressManager::OnDestroy() {
  (void)SceneSingleton<GameProgressManager>::Release(this);
}

void GameProgressManager::SetLevel(const std::vector<const ScriptableLevel*>& levels, int32_t levelCounter,
                                   bool tutorialSkip, int32_t chapterIndex) {
  const auto& offsets = ABTestingChapterLength::levelOffsets;
  // The second modulo brings negative indices into range: with 115 offsets, -1 becomes 114.
  const int32_t offsetIndex = ((chapterIndex % static_cast<int32_t>(offsets.size())) + static_cast<int32_t>(offsets.size())) %
                              static_cast<int32_t>(offsets.size());
  const int32_t length = std::max(static_cast<int32_t>(levels.size()) - std::abs(offsets[offsetIndex]), 0);
  // A counter past the end also counts as the last level.
  IsMaxLevel = levelCounter >= length - 1;
  if (length == 0) {
    engine::Log::Error("GameProgressManager: the chapter has no levels; no battle can start");
    LevelOn = nullptr;
    return;
  }
  int32_t index = std::clamp(levelCounter, 0, length - 1);
  if (levels[index] && !levels[index]->TutorialSkipString.empty())
    while (tutorialSkip && index < length - 1) ++index;
  // A null entry in the list ends up as no level, and GenerateFight then builds nothing.
  LevelOn = levels[index];
}

void GameProgressManager::GenerateFight(const FightGeneratorService::Inputs& inputs, double deckPower) {
  FailCount = 0;
  if (!LevelOn) return;
  AllFights = FightGeneratorService::GenerateWaves(*LevelOn, inputs);
  if (!AllFights.empty()) {
    CurrentFight = AllFights.front();
    AllStructureIndices.clear();
    for (int32_t i = 0; i < static_cast<int32_t>(AllFights.size()); ++i)
      if (AllFights[i]->HasStructure()) AllStructureIndices.push_back(i);
  }
  // Runs last because it needs the new fights; it also refreshes the level's gear power range.
  RecalculateFightPower(inputs.mode, deckPower);
}

// Keeps the existing fights and only rewrites their power, so it can follow a change of deck
// during a battle.
void GameProgressManager::RecalculateFightPower(IGameplayImplementation& mode, double deckPower) {
  FightGeneratorService::CalculateWavesPower(AllFights, mode, deckPower, _minimumGearPower, _maximumGearPower);
}

void GameProgressManager::OnStarGame() {
  FightIndex = 0;
  CurrentFight = AllFights.empty() ? nullptr : AllFights.front();
}

void GameProgressManager::OnWinWave() {
  // Winning the last fight changes nothing and raises no event; IsLastFight stays true.
  if (FightIndex + 1 >= static_cast<int32_t>(AllFights.size())) return;
  ++FightIndex;
  CurrentFight = AllFights[FightIndex];
  // Raised after the move, so listeners already see the next fight: winning fight 1 sets
  // FightIndex to 2 and sends 1.
  FightIndexChanged.Invoke(FightIndex - 1);
}

float GameProgressManager::GetFightProgress() const {
  if (AllFights.empty()) return 1;
  // Counts fights already won, so the last of 10 fights gives 0.9.
  return static_cast<float>(FightIndex) / static_cast<float>(AllFights.size());
}

bool GameProgressManager::HasEliteFight(const ScriptableTroop*& boss) const {
  for (const auto& fight : AllFights) {
    if (fight->HasStructure() && fight->Structure->Category == ScriptableTroop::TroopCategory::Boss) {
      boss = fight->Structure;
      return true;
    }
  }
  // Cleared so that a caller reusing its variable does not keep an earlier boss.
  boss = nullptr;
  return false;
}

std::optional<std::string> GameProgressManager::EliteFightHeadSprite() const {
  const ScriptableTroop* boss = nullptr;
  if (!HasEliteFight(boss)) return std::nullopt;
  return boss->HeadSprite;
}

std::vector<IGameplaySaveLoad::SaveChunk> GameProgressManager::GetSaveData() const {
  return {{"FightIndex", std::to_string(FightIndex)},
          {"StructuresSpawnedSoFar", std::to_string(structuresSpawnedSoFar)},
          {"NextStructureIndex", std::to_string(NextStructureIndex)}};
}

// The index is checked against AllFights, so the fights must be generated before a snapshot is
// validated. The two structure counters only have to parse.
bool GameProgressManager::ValidateValues(const SaveData& data) const {
  auto index = GetInt(data, "FightIndex");
  return index && *index >= 0 && *index < static_cast<int32_t>(AllFights.size()) &&
         GetInt(data, "StructuresSpawnedSoFar") && GetInt(data, "NextStructureIndex");
}

void GameProgressManager::SetSaveData(const SaveData& data) {
  // A missing or unreadable value keeps the current one. FightIndexChanged is not raised on
  // restore.
  FightIndex = GetInt(data, "FightIndex").value_or(FightIndex);
  structuresSpawnedSoFar = GetInt(data, "StructuresSpawnedSoFar").value_or(structuresSpawnedSoFar);
  NextStructureIndex = GetInt(data, "NextStructureIndex").value_or(NextStructureIndex);
  if (FightIndex >= 0 && FightIndex < static_cast<int32_t>(AllFights.size())) CurrentFight = AllFights[FightIndex];
}
