#include "game/ui/screens/AccessControlButton.h"

void AccessControlButton::OnEnable() {
  if (!_button) _button = GetGameObject().GetComponent<engine::Button>();
  if (_button) _click = _button->onClick.Subscribe([this] { onClick.Invoke(_state == AccessState::Unlocked); });
}

void AccessControlButton::UpdateUI() {
  for (auto& [state, objects] : _stateObjects)
    for (auto& object : objects)
      if (object) object->SetActive(state == _state);
}
