/*
 * Brings a row into view by turning its anchored y into a normalized scroll position and tweening
 * there. Movement is clamped meanwhile, and one shared finish step calls the callback and then
 * sets elastic movement, whether the row was already visible, the content cannot scroll or the
 * tween arrived. A null target returns early, without the callback.
 */
#include "game/ui/screens/ScrollRectExtensions.h"

#include <algorithm>

#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"

namespace ScrollRectExtensions {

engine::Rect GetWorldRect(const engine::RectTransform& rect) {
  auto corners = rect.GetWorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

bool RectContainsAnother(const engine::RectTransform& rct, const engine::RectTransform& other) {
  engine::Rect a = GetWorldRect(rct), b = GetWorldRect(other);
  return a.xMin() <= b.xMin() && a.yMin() <= b.yMin() && a.xMax() >= b.xMax() && a.yMax() >= b.yMax();
}

bool TryScrollToTarget(engine::ScrollRect& scrollRect, engine::RectTransform& autoScrollRect,
                       engine::RectTransform* target, std::function<void()> onComplete, float offset, bool center) {
  if (!target) return false;
  scrollRect.movementType = engine::ScrollRect::MovementType::Clamped;
  // The rectangles and the row's position are read below, so a pending layout change has to be
  // applied first.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
      dynamic_cast<engine::RectTransform*>(&scrollRect.GetTransform()));
  engine::Ref<engine::ScrollRect> scroll = &scrollRect;
  auto finish = [scroll, onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
    if (scroll) scroll->movementType = engine::ScrollRect::MovementType::Elastic;
  };
  if (!center && RectContainsAnother(autoScrollRect, *target)) {
    finish();
    return false;
  }
  float y = target->AnchoredPosition().y;
  float contentHeight = scrollRect.content ? scrollRect.content->GetRect().height : 0;
  float viewportHeight = scrollRect.ViewRect() ? scrollRect.ViewRect()->GetRect().height : 0;
  float range = std::max(contentHeight - viewportHeight, 0.0f);
  if (range > 0) {
    engine::Tweens::Kill(&scrollRect, true);
    // Position 1 is the top and 0 the bottom. Content 1000 high in a 400 viewport has a range of
    // 600, so a row at y -300 with offset 0 gives 1 - 300 / 600 = 0.5.
    float position = std::clamp(1 - (offset - y) / range, 0.0f, 1.0f);
    engine::DOVerticalNormalizedPos(scrollRect, position, 0.25f).SetEase(engine::Ease::InOutSine).OnComplete(finish);
  } else {
    // Content no taller than the viewport has nowhere to go: it finishes at once, still returning
    // true.
    finish();
  }
  return true;
}

}  // namespace ScrollRectExtensions
