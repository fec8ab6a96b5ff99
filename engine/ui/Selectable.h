#pragma once
// The base of the controls a player presses: an interactable switch that the
// canvas groups above can veto, and the pressed state.
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {


class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // Interactable, active and enabled, and allowed by every canvas group above.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  // The graphic that shows the control (the image on the same object by default).
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void OnDisable() override { pressed_ = false; }

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  Ref<Graphic> targetGraphic_;
};

}  // namespace engine
