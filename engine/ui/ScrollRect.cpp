/*
 * Moves the content by its anchored position in answer to drags and the wheel, then lets
 * LateUpdate carry the motion on. While a drag lasts, LateUpdate measures the content's speed from
 * one frame to the next; after release it springs the content back or lets it coast with that
 * speed. CalculateOffset is the shared measure of how far the content has left an edge. LateUpdate
 * also raises onValueChanged, once per frame at most, when the view, the content or its position
 * differs from the last values seen.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// A critically damped spring towards `target` (the engine's classic smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // The floor keeps omega finite when the smooth time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True once the step reaches or passes the target: the result snaps onto it and the velocity
  // becomes 0, so the spring does not swing past. The division needs a deltaTime above 0, which
  // LateUpdate checks before calling.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = (output - originalTo) / deltaTime;
  }
  return output;
}

// Resistance past the edge: the further out, the less the content follows.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize == 0) return 0;
  float sign = overStretching < 0 ? -1.0f : 1.0f;
  // Grows ever more slowly and stays below the view size: 100 past the edge of a view of 100 gives
  // (1 - 1 / 1.55) * 100, about 35.5.
  return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (viewport) return viewport.Get();
  return dynamic_cast<RectTransform*>(&GetTransform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* view = ViewRect();
  if (!view) return {};
  Rect r = view->GetRect();
  return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* view = ViewRect();
  if (!content || !view) return {};
  // The corners go through world space into the view's local space, so a scaled or rotated content
  // can be compared with ViewBounds.
  auto corners = content->GetWorldCorners();
  Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (const Vector3& c : corners) {
    Vector3 p = view->InverseTransformPoint(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view counts as the view's size, grown about its pivot.
  Bounds view2 = ViewBounds();
  Vector2 size = hi - lo;
  Vector2 center = (lo + hi) * 0.5f;
  Vector2 pivot = content->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = Get(view2.size(), axis) - Get(size, axis);
    if (excess > 0) {
      // Shifting the centre keeps the pivot's side in place. Content 100 wide with pivot 0 in a
      // view of 400 has an excess of 300: the centre moves right by 150 and the left edge stays
      // where it was.
      Set(center, axis, Get(center, axis) - excess * (Get(pivot, axis) - 0.5f));
      Set(size, axis, Get(view2.size(), axis));
    }
  }
  return {center - size * 0.5f, center + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds view = ViewBounds(), bounds = ContentBounds();
  bool enabledAxis[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabledAxis[axis]) continue;
    float min = Get(bounds.min, axis) + Get(delta, axis);
    float max = Get(bounds.max, axis) + Get(delta, axis);
    float maxOffset = Get(view.max, axis) - max;
    float minOffset = Get(view.min, axis) - min;
    // For a view from 0 to 400, content from 30 to 1030 yields -30, and content from -700 to 300
    // yields 100. ContentBounds is at least as large as the view, so there cannot be a gap at both
    // ends; the small thresholds absorb rounding.
    if (minOffset < -0.001f) Set(offset, axis, minOffset);
    else if (maxOffset > 0.001f) Set(offset, axis, maxOffset);
  }
  return offset;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
  Bounds view = ViewBounds(), bounds = ContentBounds();
  float contentSize = Get(bounds.size(), axis), viewSize = Get(view.size(), axis);
  // Without hidden length there is nothing to divide by, so the answer is one end or the other.
  if (contentSize <= viewSize) return Get(view.min, axis) > Get(bounds.min, axis) ? 1.0f : 0.0f;
  // A view of 400 starting at 0 over content of 1000 starting at -150 gives 150 / 600 = 0.25.
  return (Get(view.min, axis) - Get(bounds.min, axis)) / (contentSize - viewSize);
}

Vector2 ScrollRect::NormalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedOnAxis(p.x, 0);
  SetNormalizedOnAxis(p.y, 1);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
  if (!content) return;
  Bounds view = ViewBounds(), bounds = ContentBounds();
  float hiddenLength = Get(bounds.size(), axis) - Get(view.size(), axis);
  float contentBoundsMin = Get(view.min, axis) - value * hiddenLength;
  Vector3 local = content->LocalPosition();
  float current = axis == 0 ? local.x : local.y;
  // The shift is measured in the viewport's space but added to the content's local position, which
  // relies on the content being the viewport's direct child.
  float target = current + contentBoundsMin - Get(bounds.min, axis);
  if (std::fabs(current - target) <= 0.01f) return;
  (axis == 0 ? local.x : local.y) = target;
  content->SetLocalPosition(local);
  // Ends coasting on this axis, or LateUpdate would carry the content away from the position just
  // set. A move of 0.01 or less returns earlier and leaves the velocity alone.
  Set(velocity_, axis, 0);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  Vector2 current = content->AnchoredPosition();
  // A locked axis keeps its present position, whatever the caller worked out for it.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) content->SetAnchoredPosition(position);
}

Vector2 ScrollRect::LocalCursor(Vector2 screen) const {
  // Screen pixels are passed as a world point, so one world unit is taken to be one pixel.
  Vector3 p = ViewRect()->InverseTransformPoint({screen.x, screen.y, 0});
  return {p.x, p.y};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !content || !ViewRect()) return;
  // From the press, so the content follows the pointer over the drag threshold too.
  pointerStartLocalCursor_ = LocalCursor(data.pressPosition);
  contentStartPosition_ = content->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !IsActiveAndEnabled() || !content) return;
  // Measured from the start of the drag rather than the last event, so rounding and edge
  // corrections do not add up.
  Vector2 position = contentStartPosition_ + (LocalCursor(data.position) - pointerStartLocalCursor_);
  Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    Vector2 viewSize = ViewBounds().size();
    // The offset has already put the content back at the edge; this lets part of the overshoot
    // through again. Pulled 100 too far right in a view of 400, the content rests about 48 past
    // the edge.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!IsActiveAndEnabled() || !content) return;
  Vector2 delta{data.scrollDelta.x, -data.scrollDelta.y};  // the wheel up shows what lies above
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  } else if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
  // Leftover velocity would keep moving the content after the wheel step.
  StopMovement();
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
  // OnDrag ignores further events until a new OnBeginDrag, even if the view is enabled again
  // mid-drag.
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float deltaTime = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  if (deltaTime > 0) {
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
      Vector2 position = content->AnchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
          float speed = Get(velocity_, axis);
          float from = Get(position, axis);
          Set(position, axis, SmoothDamp(from, from + Get(offset, axis), speed, elasticity, deltaTime));
          if (std::fabs(speed) < 1) speed = 0;
          Set(velocity_, axis, speed);
        } else if (inertia) {
          // The power makes the decay independent of the frame rate: at 0.135, a speed of 1000
          // falls to about 367 after half a second and 135 after a whole one.
          float speed = Get(velocity_, axis) * std::pow(decelerationRate, deltaTime);
          if (std::fabs(speed) < 1) speed = 0;
          Set(velocity_, axis, speed);
          Set(position, axis, Get(position, axis) + speed * deltaTime);
        } else {
          Set(velocity_, axis, 0);
        }
      }
      if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->AnchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
      // prevPosition_ still holds the last frame's position here, so it must not be updated before
      // this step. Blending by deltaTime * 10 takes a fifth of the new speed in a 0.02 s frame, so
      // one jerky frame does not decide the release speed.
      Vector2 newVelocity = (content->AnchoredPosition() - prevPosition_) / deltaTime;
      velocity_ = Vector2::Lerp(velocity_, newVelocity, deltaTime * 10);
    }
  }
  Bounds view = ViewBounds(), bounds = ContentBounds();
  Vector2 position = content->AnchoredPosition();
  // The values are stored before the event is raised, so a listener that moves the content causes
  // another event in the next LateUpdate.
  if (view != prevViewBounds_ || bounds != prevContentBounds_ || position != prevPosition_) {
    prevViewBounds_ = view;
    prevContentBounds_ = bounds;
    prevPosition_ = position;
    onValueChanged.Invoke(NormalizedPosition());
  }
}

}  // namespace engine
