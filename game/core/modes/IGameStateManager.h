#pragma once
// The main scene's battle state as the layers below the battle read it: the
// state, its change event and the mission clock. The battle's state manager
// implements it and registers how it is found when it wakes; without one
// (a test of the menu alone) there is no state to read.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/event/Event.h"
#include "engine/json/Json.h"

class IGameStateManager {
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

  virtual ~IGameStateManager() = default;
  virtual GameState CurrentGameState() const = 0;
  // The game seconds spent on the current level over all its attempts.
  virtual float TimeSpentInMission() const = 0;
  // Raised at every set, even of the state already held.
  virtual engine::Event<GameState>& StateChanged() = 0;

  // The scene's state manager, or null. A function, so that a destroyed
  // manager reads as absent at once.
  using Lookup = IGameStateManager* (*)();
  static void SetLookup(Lookup lookup);
  static IGameStateManager* Find();
};

// Names of the states (board information strings name them).
template <>
struct engine::json::EnumNames<IGameStateManager::GameState> {
  using S = IGameStateManager::GameState;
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
