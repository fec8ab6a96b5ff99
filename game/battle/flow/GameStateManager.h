#pragma once
// The one battle state of the main scene and its change event, followed by
// the time scale, the camera, the board, spells, troops and tutorials. Only
// the main-menu mode and the battle driver, its waves and its hooks set it.
// Also keeps the mission clock: the game seconds spent on the current level
// over all its attempts.
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/core/modes/IGameStateManager.h"

class GameStateManager final : public engine::Behaviour, public IGameStateManager {
 public:
  // The registered manager of the scene, or null.
  static GameStateManager* Instance();
  // True while the scene's manager holds Combat.
  static bool InCombat() { return Instance() && Instance()->CurrentGameState() == GameState::Combat; }

  // Stores the state and raises OnStateChanged, even when it is the state
  // already held: listeners rely on hearing every set.
  void SetGameState(GameState state);
  GameState CurrentGameState() const override { return currentGameState_; }
  float TimeSpentInMission() const override { return timeSpentInMission_; }
  engine::Event<GameState>& StateChanged() override { return OnStateChanged; }

  engine::Event<GameState> OnStateChanged;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  GameState currentGameState_ = GameState::Pregame;
  float timeSpentInMission_ = 0;
};
