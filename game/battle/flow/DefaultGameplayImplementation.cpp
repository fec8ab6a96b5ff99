/*
 * Runs the chapter mode on the player's saved records, which are fetched again through records_ at
 * each use. Two counters drive it: a running progression level that grows with every win, and a
 * level index that returns to 0 when a chapter is completed. Rewards and starting coins follow the
 * first, the choice of level the second. A win moves both and saves them, so calls made after it
 * see the next level.
 */
#include "game/battle/flow/DefaultGameplayImplementation.h"

#include "engine/log/Log.h"
#include "game/kernel/ContextLookup.h"
#include "game/battle/flow/ChapterBattle.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/ScriptableLevel.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/balancing/DataProvider.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/battle/flow/IBattleAnalytics.h"

ChapterModeRecords ChapterModeRecords::Loaded() {
  return {CairnManager::Find<GameParams>(), CairnManager::Find<GameVariables>(), CairnManager::Find<SharedData>(),
          CairnManager::Find<ChapterSave>()};
}

// AnalyticsTracking is the running count: OnWin raises it by one and a new chapter does not reset
// it, unlike GameVariables::Level.
int32_t DefaultGameplayImplementation::GetProgressionLevel() {
  GameParams* params = records_().params;
  return params ? params->AnalyticsTracking : 0;
}

int32_t DefaultGameplayImplementation::GetChapterLevel() {
  GameVariables* variables = records_().variables;
  return variables ? variables->Level : 0;
}

// A level with custom fights is as long as its fight list; otherwise the level's own count holds.
int32_t DefaultGameplayImplementation::GetNumberOfLevel(const ScriptableLevel& level) {
  return level.DoUseCustomFights ? static_cast<int32_t>(level.allFights.size()) : level.NumberOfLevels();
}

const ChapterSettings* DefaultGameplayImplementation::GetCurrentChapterData() {
  GameParams* params = records_().params;
  const ChapterSettings* chapter = nullptr;
  if (!params || !ChaptersProgressionSettings::Current().TryGetChapterSettings(params->SceneOn, chapter)) return nullptr;
  return chapter;
}

const ScriptableLevel* DefaultGameplayImplementation::GetCurrentLevel() {
  const ChapterSettings* chapter = GetCurrentChapterData();
  const int32_t level = GetChapterLevel();
  // The negative test comes before the cast, because a negative level cast to size_t would become
  // a huge index.
  if (!chapter || level < 0 || static_cast<size_t>(level) >= chapter->Levels.size()) return nullptr;
  return ChapterBattle::Level(chapter->Levels[static_cast<size_t>(level)]);
}

int32_t DefaultGameplayImplementation::GetTotalLevel() {
  GameParams* params = records_().params;
  return params ? progression_->LevelsOf(params->SceneOn) : 0;
}

void DefaultGameplayImplementation::GivePendingRewards(float, bool isWin) {
  if (!givePendingLevelReward) return;
  // Winning at progression level 7 leaves the counter at 8 once OnWin has run, so 8 - 1 pays level
  // 7. After a loss the counter is still 7 and is used as it is. Calling this before OnWin on a
  // win would pay the level before.
  givePendingLevelReward(GetProgressionLevel() - (isWin ? 1 : 0), isWin,
                         isWin ? TransactionLocation::LevelWinningRewards : TransactionLocation::LevelLosingRewards);
}

void DefaultGameplayImplementation::ContextLevelReward(int32_t level, bool win, TransactionLocation location) {
  DataProvider* data = ContextLookup::Find<DataProvider>();
  if (!data) {
    engine::Log::Error("The chapter mode has no reward tables (no balancing service); the level pays nothing.");
    return;
  }
  data->Rewards().GivePendingLevelReward(level, win, location);
}

// Changes the loaded record without saving it; the values reach storage with the next save of
// GameVariables.
void DefaultGameplayImplementation::SaveExitStateInfos(GameStateManager::GameState state) {
  GameVariables* variables = records_().variables;
  if (!variables) return;
  variables->CombatWasBossLevel = false;
  variables->LastCombatState = static_cast<int32_t>(state);
  variables->LastBossCombatState = -1;
}

// Does nothing unless both the params and the variables are loaded, so the two counters cannot
// move apart.
void DefaultGameplayImplementation::OnWin() {
  GameParams* params = records_().params;
  GameVariables* variables = records_().variables;
  if (!params || !variables) return;
  // Analytics is told first, while the counters still describe the level that was won.
  if (IBattleAnalytics* analytics = ContextLookup::Find<IBattleAnalytics>()) {
    if (const GameProgressManager* progress = GameProgressManager::Instance())
      analytics->WinWave(progress->FightIndex, progress->IsLastFight(), EnemyMiniBossController::MiniBossThisWave(),
                         EnemyMiniBossController::MiniBossDefeatedThisWave());
    analytics->OnMissionFinish(true);
  }
  variables->FirstTutorial = true;
  params->AnalyticsTracking += 1;
  int32_t next = variables->Level + 1;
  // The total is read before SceneOn moves, so it belongs to the chapter just played. In a chapter
  // of 10 levels, winning index 9 gives next = 10 and completes it.
  if (next >= GetTotalLevel()) {
    if (ChapterSave* chapters = records_().chapters) {
      chapters->ChapterRewardsPending += 1;
      chapters->Save();
    }
    // After the last chapter SceneOn wraps to 0 and OverScene takes up the chapters passed. With 5
    // chapters, finishing index 4 for the first time sets OverScene to 5 and SceneOn to 0.
    if (params->SceneOn + 1 >= progression_->TotalChapters()) {
      params->OverScene += params->SceneOn + 1;
      params->SceneOn = 0;
    } else {
      params->SceneOn += 1;
    }
    if (SharedData* shared = records_().shared) {
      // The chapter number counts from 1 and keeps rising through the wrap: in that case 0 + 5 + 1
      // = 6 follows 5.
      shared->Chapter = params->SceneOn + params->OverScene + 1;
      shared->Save();
    }
    next = 0;
  }
  params->NumFails = 0;
  variables->Level = next;
  // The main records are saved after the last change to them, so the level index and the chapter
  // index are stored as a matching pair.
  variables->Save();
  params->Save();
  if (CairnManager* cairn = CairnManager::Instance()) cairn->SavePendingData();
}

void DefaultGameplayImplementation::SendTrackEndGameNotification(bool isWin) {
  NotificationService* bus = NotificationEventExtensions::GetNotificationService();
  if (!bus) return;
  NotificationEventData data;
  // The flag must be set before the data is moved into Notify.
  SetBossLevelNotification(data);
  bus->Notify(isWin ? NotificationGameplay::GameWon : NotificationGameplay::GameLost, std::move(data));
}

void DefaultGameplayImplementation::SetBossLevelNotification(NotificationEventData& data) {
  data.SetValue("isBossLevel", false);
}

// The played level's coins are passed along as the fallback for when the difficulty tables hold
// none.
int32_t DefaultGameplayImplementation::GetStartingCoins() {
  const GameProgressManager* progress = GameProgressManager::Instance();
  const ScriptableLevel* level = progress ? progress->LevelOn : nullptr;
  return difficulty_->GetStartingCoin(GetProgressionLevel(), level ? level->StartingCoins : ScriptableLevel::kDefaultStartingCoins);
}
