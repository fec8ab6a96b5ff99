#include "game/battle/flow/GameStateManager.h"

#include "engine/time/Time.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/core/utilities/SceneSingleton.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"

GameStateManager* GameStateManager::Instance() { return SceneSingleton<GameStateManager>::Instance(); }

void GameStateManager::Awake() {
  (void)SceneSingleton<GameStateManager>::Claim(this);  // a duplicate still does the rest
  IGameStateManager::SetLookup([]() -> IGameStateManager* { return Instance(); });
  // A new battle scene starts without a mini-boss, whatever the last one ended in.
  EnemyMiniBossController::MiniBossThisWave() = false;
  EnemyMiniBossController::MiniBossDefeatedThisWave() = false;
  // The clock carries over the level's failed attempts; a record that never
  // stored one (-1) starts from 0.
  GameParams* params = CairnManager::Find<GameParams>();
  timeSpentInMission_ = params && params->RunningLevelClock > 0 ? params->RunningLevelClock : 0.0f;
}

void GameStateManager::OnDestroy() {
  (void)SceneSingleton<GameStateManager>::Release(this);
}

void GameStateManager::SetGameState(GameState state) {
  currentGameState_ = state;
  OnStateChanged.Invoke(state);
}

void GameStateManager::Update() {
  if (currentGameState_ == GameState::Pregame || currentGameState_ == GameState::PregameLoading) return;
  timeSpentInMission_ += engine::Time::deltaTime();
}
