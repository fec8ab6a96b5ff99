#pragma once
// The chapter mode: the player works through the chapters' levels in order.
// Every answer is read from the player's records at the moment it is asked.
#include <functional>

#include "game/battle/flow/DifficultySettings.h"
#include "game/battle/flow/IGameplayImplementation.h"
#include "game/battle/flow/ProgressService.h"
#include "game/data/records/TransactionLocation.h"

struct GameParams;
struct GameVariables;
struct SharedData;
struct ChapterSave;

// The player's records the chapter mode reads and writes; null when not loaded.
struct ChapterModeRecords {
  GameParams* params = nullptr;
  GameVariables* variables = nullptr;
  SharedData* shared = nullptr;
  ChapterSave* chapters = nullptr;
  // The loaded records of the session.
  static ChapterModeRecords Loaded();
};

class DefaultGameplayImplementation final : public IGameplayImplementation {
 public:
  // The progression in force and the chapter-mode tables; both outlive the mode.
  DefaultGameplayImplementation(const ProgressService& progression, IDifficultySettings& difficulty,
                                std::function<ChapterModeRecords()> records = ChapterModeRecords::Loaded)
      : progression_(&progression), difficulty_(&difficulty), records_(std::move(records)) {}

  void OnGameStarted() override {}
  void OnGameEnded() override {}
  int32_t GetProgressionLevel() override;
  int32_t GetChapterLevel() override;
  int32_t GetNumberOfLevel(const ScriptableLevel& level) override;
  // The chapter at GameParams::SceneOn of the progression in force; null past its end.
  const ChapterSettings* GetCurrentChapterData() override;
  // That chapter's level at GameVariables::Level; null past its end.
  const ScriptableLevel* GetCurrentLevel() override;
  int32_t GetTotalLevel() override;
  IDifficultySettings& GetDifficultySettings() override { return *difficulty_; }
  // The level's reward of the balancing data, pending until the menu claims
  // it: on a win that of the level just won (OnWin has counted it already),
  // on a loss that of the level being played. The fight progress plays no part.
  void GivePendingRewards(float fightPercent, bool isWin) override;
  float GetRewardProgress() override { return 0.5f; }
  bool IsCollectX2Activated() override { return true; }
  void SaveExitStateInfos(GameStateManager::GameState state) override;
  // The level counts as won; a completed chapter adds a pending chapter
  // reward and moves on, the chapters starting over after the last.
  void OnWin() override;
  void SendTrackEndGameNotification(bool isWin) override;
  // The tables' coins at the progression level; without a table, the played
  // level's own (a level's default without one).
  int32_t GetStartingCoins() override;
  bool ShouldDelaySpawnGemGearLevel() override { return true; }
  void SetBossLevelNotification(NotificationEventData& data) override;

  // Registers a level's end reward: the context's reward tables by default.
  using LevelRewardSink = std::function<void(int32_t level, bool win, TransactionLocation location)>;
  LevelRewardSink givePendingLevelReward = ContextLevelReward;
  static void ContextLevelReward(int32_t level, bool win, TransactionLocation location);

 private:
  const ProgressService* progression_;
  IDifficultySettings* difficulty_;
  std::function<ChapterModeRecords()> records_;
};
