/*
 * Works out a scale factor from the screen size and hands it to the canvas on the same object when
 * it differs.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // A reference side of zero or less gives no usable ratio or logarithm.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  double logWidth = std::log2(Screen::width() / static_cast<double>(referenceResolution.x));
  double logHeight = std::log2(Screen::height() / static_cast<double>(referenceResolution.y));
  double match = Mathf::Clamp01(matchWidthOrHeight);
  // A 1600 by 600 screen against 800 by 600 has logs 1 and 0; match 0.5 gives 2 to the power 0.5,
  // about 1.41.
  return static_cast<float>(std::exp2(logWidth + (logHeight - logWidth) * match));
}

void CanvasScaler::Handle() {
  auto* canvas = GetGameObject().GetComponent<Canvas>();
  if (!canvas) return;
  float factor = ComputeScaleFactor();
  if (factor != canvas->ScaleFactor()) canvas->SetScaleFactor(factor);
}

}  // namespace engine
