/*
 * Keeps a value in range: Set is the one place that writes it, clamping first and raising
 * onValueChanged only on a real change. Presses and drags turn the pointer's place along the world
 * rectangle into a fraction, then into a value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::ClampValue(float v) const {
  // The ends may be given in reverse, but std::clamp needs the lower one first.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  return wholeNumbers_ ? Mathf::Round(v) : v;
}

void Slider::Set(float v, bool notify) {
  float clamped = ClampValue(v);
  if (clamped == value_) return;
  value_ = clamped;
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  minValue_ = v;
  // Fits the current value to the new range: raising the minimum to 0.5 moves 0.2 to 0.5 and
  // notifies.
  Set(value_, true);
}
void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
}
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
  return minValue_ == maxValue_ ? 0.0f : Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue_, maxValue_, t)); }

void Slider::SetFromPointer(Vector2 position) {
  auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
  if (!rect || !IsInteractable()) return;
  Rect r = rect->WorldRect();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  float t = horizontal ? Mathf::InverseLerp(r.xMin(), r.xMax(), position.x)
                       : Mathf::InverseLerp(r.yMin(), r.yMax(), position.y);
  // Between 100 and 300, a pointer at 150 gives 0.25, or 0.75 from right to left.
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) { SetFromPointer(data.position); }

}  // namespace engine
