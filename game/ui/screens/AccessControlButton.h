#pragma once
// A button with an access state. Each click of its button raises `onClick`
// with true exactly when the state is Unlocked; UpdateUI shows the objects
// mapped to the current state and hides the others.
#include <map>
#include <vector>

#include "engine/ui/Button.h"

enum class AccessState : int32_t { Locked = 0, Foreshadowed = 1, Unlocked = 2 };

class AccessControlButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _button;  // set by the template
  std::map<AccessState, std::vector<engine::Ref<engine::GameObject>>> _stateObjects;
  engine::Event<bool> onClick;

  AccessState State() const { return _state; }
  void SetState(AccessState state) { _state = state; }
  void UpdateUI();

 protected:
  void OnEnable() override;
  void OnDisable() override { _click.Reset(); }

 private:
  AccessState _state = AccessState::Unlocked;
  engine::Subscription _click;
};
