#pragma once
// A toggle: a click while interactable flips `IsOn` and raises `onValueChanged`.
#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value) { isOn_ = value; }

  void OnPointerClick(PointerEventData& data) override;

 private:
  bool isOn_ = true;
};

}  // namespace engine
