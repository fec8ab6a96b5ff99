/*
 * Decides whether a control accepts a press and tracks the pressed state, which a pointer going
 * down sets only while IsInteractable holds.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

Graphic* Selectable::TargetGraphic() const {
  // Without an assigned graphic, the lookup runs again at each call.
  if (targetGraphic_) return targetGraphic_.Get();
  return GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

}  // namespace engine
