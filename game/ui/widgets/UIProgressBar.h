#pragma once
// A horizontal progress bar: two fill rectangles (the progress and, behind it,
// the progress about to be reached) whose widths are a fraction of the bar's
// own width, set at once or tweened. ValueChanged reports every width update.
//
// The fills are expected to be anchored at the bar's left edge and not
// stretched horizontally, so that their width alone shows the fraction. A
// value that is not a number shows as 0; values are clamped to 0..1 for
// display (SetProgress still stores the value as given).
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

class UIProgressBar : public engine::Behaviour {
 public:
  // Settings.
  engine::Ref<engine::RectTransform> _fill;  // required for any update
  engine::Ref<engine::RectTransform> _fillBackground;
  float _fillAnimationDuration = 0.25f;
  engine::Ease _fillAnimationEase = engine::Ease::InOutSine;

  engine::Event<float> ValueChanged;

  float Progress() const { return _progress; }
  void SetProgress(float progress);
  void SetBackgroundProgress(float progress);
  // Sets the target's width to the displayed fraction of the bar's width.
  void SetProgressInternal(engine::RectTransform* target, float value);
  // Tween the fill, or the background fill, between two fractions. An earlier
  // animation of the bar is not stopped: both run.
  void AnimateFillTo(float from, float to);
  void AnimateFillBackgroundTo(float from, float to);

  // The fraction a value shows as: 0 for NaN, else clamped to 0..1.
  static float DisplayValue(float value);

 protected:
  void Awake() override { MeasureContainer(); }
  void OnEnable() override { MeasureContainer(); }

 private:
  void MeasureContainer();
  void Animate(engine::RectTransform* target, float from, float to, bool storeProgress);

  engine::RectTransform* progressContainerRect = nullptr;
  float progressContainerWidth = 0;
  float _progress = 0;
};
