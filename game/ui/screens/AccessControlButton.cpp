/*
 * Keeps the access state and the objects that display it in step: both setters settle the state
 * first and then call UpdateUI. Clicks are forwarded in every state, with a flag telling whether
 * access was granted.
 */
#include "game/ui/screens/AccessControlButton.h"

void AccessControlButton::OnEnable() {
  if (!_button) _button = GetGameObject().GetComponent<engine::Button>();
  // The state is read at click time, so one subscription stays right across state changes.
  if (_button) _click = _button->onClick.Subscribe([this] { onClick.Invoke(_state == AccessState::Unlocked); });
}

bool AccessControlButton::CanForeshadow() const {
  auto it = _stateObjects.find(AccessState::Foreshadowed);
  return _allowForeshadowed && it != _stateObjects.end() && !it->second.empty();
}

void AccessControlButton::SetAccessState(AccessState state) {
  // The fallback is stored as Locked, so objects added later do not bring Foreshadowed back by
  // themselves.
  _state = state == AccessState::Foreshadowed && !CanForeshadow() ? AccessState::Locked : state;
  UpdateUI();
}

void AccessControlButton::SetAllowForeshadowed(bool allow) {
  if (allow == _allowForeshadowed) return;
  _allowForeshadowed = allow;
  if (!allow && _state == AccessState::Foreshadowed) _state = AccessState::Locked;
  UpdateUI();
}

void AccessControlButton::UpdateUI() {
  // Unlocked, Locked, Foreshadowed: an object listed under two states ends as the later one says.
  for (AccessState state : {AccessState::Unlocked, AccessState::Locked, AccessState::Foreshadowed}) {
    auto it = _stateObjects.find(state);
    // A state without an entry switches nothing.
    if (it == _stateObjects.end()) continue;
    for (auto& object : it->second)
      if (object) object->SetActive(state == _state);
  }
}
