#pragma once
// A slider: a value between a minimum and a maximum (whole numbers when asked),
// set by code or by pressing and dragging along the slider's own rectangle.
#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Event<float> onValueChanged;
  Direction direction = Direction::LeftToRight;

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool v);

  float Value() const { return value_; }
  // Clamped (and rounded half to even for whole numbers); raises
  // onValueChanged when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(Vector2 position);

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace engine
