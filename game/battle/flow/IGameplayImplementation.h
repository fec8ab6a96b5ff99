#pragma once
// The current game mode (chapter or boss mode). Everything that differs
// between the modes is a question asked of it at the moment of use; no caller
// keeps the answer or tests the mode by its type. The questions with a
// neutral answer (nothing to add, no offer) default to it.
#include <cstdint>
#include <string>

#include "engine/json/Json.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/meta/progression/quests/IQuestGameMode.h"

class ChapterSettings;
class IDifficultySettings;
class NotificationEventData;
class ScriptableLevel;

// What a mode is given when it becomes current (the boss mode its mission).
class IGameplayImplementationArgs {
 public:
  virtual ~IGameplayImplementationArgs() = default;
};
class DefaultGameplayImplementationArgs final : public IGameplayImplementationArgs {};

class IGameplayImplementation : public IQuestGameMode {
 public:
  // An analytics event's parameters (a JSON object).
  using EventData = engine::json::Json;

  ~IGameplayImplementation() override = default;
  // Appended to the ids of rewarded-video buttons.
  virtual std::string GetRewardedAdButtonId() { return {}; }
  virtual void OnGameplayImplementationEnter(const IGameplayImplementationArgs*) {}
  virtual void OnGameplayImplementationExit() {}
  virtual void OnGameStarted() = 0;
  virtual void OnGameEnded() = 0;
  // The progression level: the index of the difficulty tables.
  virtual int32_t GetProgressionLevel() = 0;
  // The level within the current chapter.
  virtual int32_t GetChapterLevel() = 0;
  // The number of fights of a level in this mode.
  virtual int32_t GetNumberOfLevel(const ScriptableLevel& level) = 0;
  virtual const ChapterSettings* GetCurrentChapterData() = 0;
  // The level being played; null when there is none.
  virtual const ScriptableLevel* GetCurrentLevel() { return nullptr; }
  virtual int32_t GetTotalLevel() = 0;
  virtual IDifficultySettings& GetDifficultySettings() = 0;
  virtual void GivePendingRewards(float fightPercent, bool isWin) = 0;
  virtual float GetRewardProgress() = 0;
  // The win popup's doubled collect.
  virtual bool IsCollectX2Activated() { return false; }
  // The daily reward-multiplier offer.
  virtual bool IsMultipleRewardRVDailyActivated() { return false; }
  // The fail popup's other revive.
  virtual bool ShouldUseAlternativeRevive() { return false; }
  // Whether the fail popup shows a hint, and its text.
  virtual bool ShouldShowFailHints(std::string& hintText, std::string& localizationParameter) {
    hintText.clear();
    localizationParameter.clear();
    return false;
  }
  virtual void SaveExitStateInfos(GameStateManager::GameState state) = 0;
  virtual void OnWin() = 0;
  virtual void SendTrackEndGameNotification(bool isWin) = 0;
  // The quest subtype of a won battle: the text hash of "bossLevel" when the
  // payload says the level was a boss level, else 0 (both modes alike).
  int32_t GetAddQuestGoalProgressSubType(const NotificationEventData& data) override;
  virtual int32_t GetStartingCoins() = 0;
  // Whether the board's gem gear waits for its level.
  virtual bool ShouldDelaySpawnGemGearLevel() { return false; }
  // Percentage points added to the shop slots' discount chance; the chapter
  // mode adds none.
  virtual int32_t ComputeExtraDiscountChance() { return 0; }
  // Marks a kill notification's payload with the mode ("isBossLevel").
  virtual void SetBossLevelNotification(NotificationEventData&) {}
  // Fields the mode adds to the wave-start and wave-end analytics events.
  virtual void CollectExtraEventDataOnStartWave(EventData&) {}
  virtual void CollectExtraEventDataOnEndWave(EventData&) {}
};
