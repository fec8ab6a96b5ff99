#pragma once
// The current game mode (chapter or boss mode). Everything that differs
// between the modes is a question asked of it at the moment of use; no caller
// keeps the answer or tests the mode by its type.
#include <cstdint>
#include <string>

#include "game/battle/flow/GameStateManager.h"

class ChapterSettings;
class IDifficultySettings;
class ScriptableLevel;

class IGameplayImplementation {
 public:
  virtual ~IGameplayImplementation() = default;
  virtual void OnGameStarted() = 0;
  virtual void OnGameEnded() = 0;
  // The progression level: the index of the difficulty tables.
  virtual int32_t GetProgressionLevel() = 0;
  // The level within the current chapter.
  virtual int32_t GetChapterLevel() = 0;
  // The number of fights of a level in this mode.
  virtual int32_t GetNumberOfLevel(const ScriptableLevel& level) = 0;
  virtual const ChapterSettings* GetCurrentChapterData() = 0;
  virtual int32_t GetTotalLevel() = 0;
  virtual IDifficultySettings& GetDifficultySettings() = 0;
  virtual void GivePendingRewards(float fightPercent, bool isWin) = 0;
  virtual float GetRewardProgress() = 0;
  virtual void SaveExitStateInfos(GameStateManager::GameState state) = 0;
  virtual void OnWin() = 0;
  virtual void SendTrackEndGameNotification(bool isWin) = 0;
  virtual int32_t GetStartingCoins() = 0;
  // Percentage points added to the shop slots' discount chance; the chapter
  // mode adds none.
  virtual int32_t ComputeExtraDiscountChance() { return 0; }
};
