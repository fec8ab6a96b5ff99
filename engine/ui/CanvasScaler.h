#pragma once
// Sets the scale factor of the canvas on its object: constant (one canvas unit
// per pixel times `scaleFactor`) or with the screen size, matching the
// reference resolution by width (match 0), by height (match 1) or between,
// blended logarithmically so that halving and doubling weigh the same.
#include "engine/core/Object.h"

namespace engine {

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;

  // The scale factor the current screen gives.
  float ComputeScaleFactor() const;
  // Applies it to the canvas now (also done every frame while enabled).
  void Handle();

 protected:
  void OnEnable() override { Handle(); }
  void Update() override { Handle(); }
};

}  // namespace engine
