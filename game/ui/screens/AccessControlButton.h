#pragma once
// A button with an access state and one look per state. Each click of its
// button raises `onClick` with true exactly when the state is Unlocked;
// UpdateUI shows the objects mapped to the current state and hides the
// others. The Foreshadowed look (a teaser of a feature still locked) is used
// only when it has objects and foreshadowing is allowed; otherwise such a
// state is Locked.
#include <map>
#include <vector>

#include "engine/ui/Button.h"

enum class AccessState : int32_t { Locked = 0, Foreshadowed = 1, Unlocked = 2 };

class AccessControlButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _button;  // set by the template
  std::map<AccessState, std::vector<engine::Ref<engine::GameObject>>> _stateObjects;
  bool _allowForeshadowed = false;
  engine::Event<bool> onClick;

  AccessState State() const { return _state; }
  // Foreshadowed falls back to Locked as above; then the looks are refreshed.
  void SetAccessState(AccessState state);
  bool HasAccess() const { return _state == AccessState::Unlocked; }
  void SetHasAccess(bool access) { SetAccessState(access ? AccessState::Unlocked : AccessState::Locked); }
  bool AllowForeshadowed() const { return _allowForeshadowed; }
  // Clearing it while Foreshadowed locks the button; setting it again waits
  // for the next check of the button's locker.
  void SetAllowForeshadowed(bool allow);
  bool CanForeshadow() const;
  void UpdateUI();

 protected:
  void OnEnable() override;
  void OnDisable() override { _click.Reset(); }

 private:
  AccessState _state = AccessState::Locked;
  engine::Subscription _click;
};
