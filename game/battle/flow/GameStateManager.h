#pragma once
// The one battle state of the main scene and its change event, followed by
// the time scale, the camera, the board, spells, troops and tutorials. Only
// the main-menu mode and the battle driver, its waves and its hooks set it.
// Also keeps the mission clock: the game seconds spent on the current level
// over all its attempts.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/json/Json.h"

class GameStateManager final : public engine::Behaviour {
 public:
  // Stored nowhere, compared everywhere: the values are fixed.
  enum class GameState : int32_t {
    Pregame = 0,         // main menu, entry sequence finished
    Combat = 1,          // a fight is running
    Store = 2,           // the in-battle shop is open before a fight
    FailGame = 3,        // the battle is lost
    WinGame = 4,         // the battle is won
    Transition = 5,      // between two fights
    PregameLoading = 6,  // main menu, entry sequence still running
  };

  // The registered manager of the scene, or null.
  static GameStateManager* Instance();
  // True while the scene's manager holds Combat.
  static bool InCombat() { return Instance() && Instance()->CurrentGameState() == GameState::Combat; }

  // Stores the state and raises OnStateChanged, even when it is the state
  // already held: listeners rely on hearing every set.
  void SetGameState(GameState state);
  GameState CurrentGameState() const { return currentGameState_; }
  float TimeSpentInMission() const { return timeSpentInMission_; }

  engine::Event<GameState> OnStateChanged;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  GameState currentGameState_ = GameState::Pregame;
  float timeSpentInMission_ = 0;
};

// Names of the states (board information strings name them).
template <>
struct engine::json::EnumNames<GameStateManager::GameState> {
  using S = GameStateManager::GameState;
  static constexpr std::array<std::pair<S, std::string_view>, 7> values{{
      {S::Pregame, "Pregame"},
      {S::Combat, "Combat"},
      {S::Store, "Store"},
      {S::FailGame, "FailGame"},
      {S::WinGame, "WinGame"},
      {S::Transition, "Transition"},
      {S::PregameLoading, "PregameLoading"},
  }};
};
