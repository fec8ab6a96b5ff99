#pragma once
// The triggers a tutorial template can hold: when the tutorial asks to
// launch, when it is cancelled, and when it does not apply. Each listens only
// while it lives and stops in Dispose, so no action reaches a tutorial the
// engine has dropped.
#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/event/Event.h"
#include "engine/json/Json.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/data/tutorial/TutorialHelpers.h"
#include "game/tutorial/ITutorialHandler.h"

class ATutorialHandler : public ITutorialHandler {
 public:
  void Initialize(TutorialHandlerActions actions) override { _actions = std::move(actions); }
  void Dispose() override {}

 protected:
  void Launch() const {
    if (_actions.launch) _actions.launch();
  }
  void Cancel() const {
    if (_actions.cancel) _actions.cancel();
  }
  void DisposeTutorial() const {
    if (_actions.dispose) _actions.dispose();
  }

 private:
  TutorialHandlerActions _actions;
};

// How the player's level counter compares with a trigger's level.
enum class LevelConditionType : int32_t { Equal = 0, GreaterOrEqual = 1, StrictlyGreater = 2 };

namespace TutorialTriggers {
// The player's level counter (0 without the record).
using TutorialHelpers::LevelCounter;
// Whether the counter meets the condition; false for a value outside the three.
bool LevelConditionHolds(LevelConditionType type, int32_t level);
// Registers the trigger kinds of this file; idempotent.
void RegisterTypes();
}  // namespace TutorialTriggers

// Asks to launch at each entry into the battle shop while the blessing's boost
// runs, at any level or only at `_specificLevel`.
class FirstTimeBlessingHandler final : public ATutorialHandler {
 public:
  BlessingType _blessingType = BlessingType::Speed;
  int32_t _specificLevel = -1;
  void Initialize(TutorialHandlerActions actions) override;
  void Dispose() override { _stateChanged.Reset(); }
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("_blessingType", &FirstTimeBlessingHandler::_blessingType),
                      Field("_specificLevel", &FirstTimeBlessingHandler::_specificLevel)};
  }

 private:
  engine::Subscription _stateChanged;
};

// Decided once: launch when the level condition holds and the last mission
// ended at the level (`_level` for Equal, the counter otherwise) with the
// result `_shouldWin`; otherwise the tutorial does not apply.
class PlayAfterFinishingMission final : public ATutorialHandler {
 public:
  LevelConditionType _conditionType = LevelConditionType::Equal;
  int32_t _level = 0;
  bool _shouldWin = true;
  void Initialize(TutorialHandlerActions actions) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("_conditionType", &PlayAfterFinishingMission::_conditionType),
                      Field("_level", &PlayAfterFinishingMission::_level),
                      Field("_shouldWin", &PlayAfterFinishingMission::_shouldWin)};
  }
};

// Waits for the battle state `_triggerGameState`, then launches when the
// level condition holds and drops the tutorial otherwise; a level that can no
// longer or not yet meet the condition drops it at once. "GameExit" cancels it.
class PlayLevelTutorialHandler final : public ATutorialHandler {
 public:
  LevelConditionType _conditionType = LevelConditionType::Equal;
  GameStateManager::GameState _triggerGameState = GameStateManager::GameState::Pregame;
  int32_t _level = 0;
  bool _listenToGameExit = true;
  void Initialize(TutorialHandlerActions actions) override;
  // Stops every listening, the battle state's too: a dropped tutorial must
  // hear nothing more.
  void Dispose() override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("_conditionType", &PlayLevelTutorialHandler::_conditionType),
                      Field("_triggerGameState", &PlayLevelTutorialHandler::_triggerGameState),
                      Field("_level", &PlayLevelTutorialHandler::_level),
                      Field("_listenToGameExit", &PlayLevelTutorialHandler::_listenToGameExit)};
  }

 private:
  void Decide();
  engine::Subscription _stateChanged;
  engine::Subscription _gameExit;
};

template <>
struct engine::json::EnumNames<LevelConditionType> {
  static constexpr std::array values{std::pair{LevelConditionType::Equal, std::string_view("Equal")},
                                     std::pair{LevelConditionType::GreaterOrEqual, std::string_view("GreaterOrEqual")},
                                     std::pair{LevelConditionType::StrictlyGreater, std::string_view("StrictlyGreater")}};
};
