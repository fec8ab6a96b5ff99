#pragma once
// A button: a click while it is interactable raises `onClick`. Listeners are
// subscriptions; `onClick.Clear()` removes every listener.
#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& data) override;
  // What a click does, for code that presses the button itself.
  void Press();
};

}  // namespace engine
