#pragma once
// Steps that hold a tutorial until something happens: time passes, a target
// is registered or disabled, a button is clicked, the screen is touched, or
// the battle reaches a state. Each listens only while it waits, so a stopped
// run leaves no listener behind, and a wait on an object that is destroyed
// ends with a warning instead of holding every later tutorial.
#include <string>
#include <tuple>
#include <vector>

#include "game/battle/flow/GameStateManager.h"
#include "game/tutorial/TutorialStep.h"

class WaitFor final : public ATutorialStep {
 public:
  enum class Type : int32_t { ScaledSeconds = 0, RealSeconds = 1, EndOfFrame = 2, FixedStep = 3 };
  Type _type = Type::ScaledSeconds;
  float _time = 0;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_type", &WaitFor::_type), Field("_time", &WaitFor::_time)});
  }
};

class WaitUntilTargetRegistered final : public ATutorialStep {
 public:
  std::string _targetID;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(),
                          std::tuple{engine::json::Field("_targetID", &WaitUntilTargetRegistered::_targetID)});
  }
};

// Every id registered at once; an empty list does not wait.
class WaitUntilAllTargetsRegistered final : public ATutorialStep {
 public:
  std::vector<std::string> _targetIDs;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(),
                          std::tuple{engine::json::Field("_targetIDs", &WaitUntilAllTargetsRegistered::_targetIDs)});
  }
};

// A missing target counts as disabled.
class WaitUntilTargetDisabled final : public ATutorialStep {
 public:
  std::string _targetID;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_targetID", &WaitUntilTargetDisabled::_targetID)});
  }
};

// Until the registered button is clicked, by the player or through the
// interceptor. A missing button is an error and does not hold the tutorial.
// Templates cannot reference buttons yet: `Reference` finds none.
class WaitForButton final : public ATutorialStep {
 public:
  WaitForButton() = default;
  explicit WaitForButton(std::string targetId) : _targetID(std::move(targetId)) {}
  TargetType _targetType = TargetType::TargetID;
  std::string _targetID;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_targetType", &WaitForButton::_targetType),
                                                   Field("_targetID", &WaitForButton::_targetID)});
  }
};

// Until the button is clicked or `_time` seconds of game time have passed.
class WaitOrClick final : public ATutorialStep {
 public:
  float _time = 0;
  std::string _targetID;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(),
                          std::tuple{Field("_time", &WaitOrClick::_time), Field("_targetID", &WaitOrClick::_targetID)});
  }
};

// Until a finger is on the screen; one already down ends it at once.
class WaitForTouch final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

// Until a touch (seen at the end of a frame) or `_time` seconds of game time.
class WaitOrTouch final : public ATutorialStep {
 public:
  float _time = 0;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_time", &WaitOrTouch::_time)});
  }
};

class WaitForGameState final : public ATutorialStep {
 public:
  GameStateManager::GameState _gameState = GameStateManager::GameState::Pregame;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_gameState", &WaitForGameState::_gameState)});
  }
};

// The tap on the button is taken by the interceptor and ends the step; the
// button's own click does not run.
class WaitForButtonClickWithoutAction final : public ATutorialStep {
 public:
  std::string _targetID;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(),
                          std::tuple{engine::json::Field("_targetID", &WaitForButtonClickWithoutAction::_targetID)});
  }
};

// Until the feature lock is open; one already open does not hold.
class WaitForFeatureToBeUnlocked final : public ATutorialStep {
 public:
  std::string _featureID;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(),
                          std::tuple{engine::json::Field("_featureID", &WaitForFeatureToBeUnlocked::_featureID)});
  }
};

// Until a live-ops popup of exactly the class `_expectedPopup` names is shown
// after the step starts (a derived class does not count).
class WaitForLiveOpsPopupOpening final : public ATutorialStep {
 public:
  std::string _expectedPopup;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(),
                          std::tuple{engine::json::Field("_expectedPopup", &WaitForLiveOpsPopupOpening::_expectedPopup)});
  }
};

// Until no popup is open or waiting to open; at once when there is none (or
// no UI at all).
class WaitForPopupsToClose final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

namespace WaitingSteps {
void RegisterTypes();
}  // namespace WaitingSteps
