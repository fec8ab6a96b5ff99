#include "game/battle/flow/GameStateManager.h"

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"

namespace {
engine::Ref<GameStateManager>& Current() {
  static engine::Ref<GameStateManager> instance;
  return instance;
}
const bool resetHooked = [] {
  engine::AddResetHook([] { Current().Reset(); });
  return true;
}();
}  // namespace

GameStateManager* GameStateManager::Instance() { return Current().Get(); }

void GameStateManager::Awake() {
  if (Current() && Current() != this) {
    engine::Log::Error("Instance of this singleton already exists! New: " + GetName() +
                       " | Existing: " + Current()->GetName());
    engine::Object::Destroy(&GetGameObject());
  } else {
    Current() = this;
  }
  // The clock carries over the level's failed attempts; a record that never
  // stored one (-1) starts from 0.
  CairnManager* cairn = CairnManager::Instance();
  GameParams* params = cairn ? cairn->GetData<GameParams>() : nullptr;
  timeSpentInMission_ = params && params->RunningLevelClock > 0 ? params->RunningLevelClock : 0.0f;
}

void GameStateManager::OnDestroy() {
  if (Current() == this) Current().Reset();
}

void GameStateManager::SetGameState(GameState state) {
  currentGameState_ = state;
  OnStateChanged.Invoke(state);
}

void GameStateManager::Update() {
  if (currentGameState_ == GameState::Pregame || currentGameState_ == GameState::PregameLoading) return;
  timeSpentInMission_ += engine::Time::deltaTime();
}
