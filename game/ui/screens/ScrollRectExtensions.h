#pragma once
// Bringing a row of a vertical scroll view into sight.
#include <functional>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace ScrollRectExtensions {

// Scrolls so that `target` (a row of the content) becomes visible, unless it
// already lies inside `autoScrollRect` and `center` is false. Returns whether
// it scrolled; `onComplete` runs when the view has arrived (or at once).
bool TryScrollToTarget(engine::ScrollRect& scrollRect, engine::RectTransform& autoScrollRect,
                       engine::RectTransform* target, std::function<void()> onComplete, float offset,
                       bool center = false);
// Whether `other` lies inside `rct` in world space (edges may touch).
bool RectContainsAnother(const engine::RectTransform& rct, const engine::RectTransform& other);
// The world rectangle from the bottom-left and top-right world corners.
engine::Rect GetWorldRect(const engine::RectTransform& rect);

}  // namespace ScrollRectExtensions
