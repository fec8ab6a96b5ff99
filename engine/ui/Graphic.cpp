/*
 * Finds the element's rectangle by a checked cast, which gives null for a plain Transform.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

}  // namespace engine
