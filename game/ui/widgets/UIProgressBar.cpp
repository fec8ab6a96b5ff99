/*
 * Every width change goes through SetProgressInternal, which measures the bar, sizes one fill and
 * raises ValueChanged. The setters call it once, the animations once at the start and again on
 * each tween step. Only the main fill's paths store _progress.
 */
#include "game/ui/widgets/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tweens.h"

using engine::RectTransform;

// NaN is tested first because std::clamp would let it through; 1.4 shows as 1 and -0.2 as 0.
float UIProgressBar::DisplayValue(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

void UIProgressBar::MeasureContainer() {
  progressContainerRect = dynamic_cast<RectTransform*>(&GetTransform());
  if (progressContainerRect) progressContainerWidth = progressContainerRect->GetRect().width;
}

void UIProgressBar::SetProgress(float progress) {
  _progress = progress;
  SetProgressInternal(_fill.Get(), progress);
}

void UIProgressBar::SetBackgroundProgress(float progress) { SetProgressInternal(_fillBackground.Get(), progress); }

void UIProgressBar::SetProgressInternal(RectTransform* target, float value) {
  if (!_fill) return;
  // Measured again at each update so that a resized bar stays right: 0.25 of a width of 200 gives
  // 50.
  MeasureContainer();
  value = DisplayValue(value);
  // A missing background fill still reports the value, so listeners (a
  // reward marker following the bar) stay in step.
  if (target) target->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, value * progressContainerWidth);
  ValueChanged.Invoke(value);
}

void UIProgressBar::AnimateFillTo(float from, float to) { Animate(_fill.Get(), from, to, true); }

void UIProgressBar::AnimateFillBackgroundTo(float from, float to) { Animate(_fillBackground.Get(), from, to, false); }

void UIProgressBar::Animate(RectTransform* target, float from, float to, bool storeProgress) {
  from = DisplayValue(from);
  to = DisplayValue(to);
  // Stored before the first report, so a listener reading Progress() already sees the starting
  // value.
  if (storeProgress) _progress = from;
  SetProgressInternal(target, from);
  // Kept as a handle and resolved on each step, since the fill may be destroyed while the tween
  // runs.
  engine::Ref<RectTransform> fill = target;
  engine::Tweens::To<float>(
      [from]() { return from; },
      [this, fill, storeProgress](float value) {
        if (storeProgress) _progress = value;
        SetProgressInternal(fill.Get(), value);
        // On a background step this second report carries the main bar's stored progress, after
        // the background value already reported.
        ValueChanged.Invoke(_progress);
      },
      to, _fillAnimationDuration, from)
      .SetEase(_fillAnimationEase)
      .SetLink(this);
}
