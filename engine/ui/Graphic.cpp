#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

bool Graphic::HitTest(Vector2 worldPoint) const {
  RectTransform* rect = GetRectTransform();
  if (!rect || !raycastTarget) return false;
  Rect r = rect->WorldRect();
  // Edges count as inside: a pointer on the border of a button presses it.
  return worldPoint.x >= r.xMin() && worldPoint.x <= r.xMax() && worldPoint.y >= r.yMin() &&
         worldPoint.y <= r.yMax();
}

}  // namespace engine
