/*
 * Stores the flag before raising its event, so a listener reads the new value.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
  if (value == isOn_) return;
  isOn_ = value;
  onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
