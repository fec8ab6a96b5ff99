#pragma once
// Chooses once, when it starts, whether the UI scales with the screen's width
// (tall phones, height / width >= 2) or its height, for the manager's scalers
// and its own. A later change of resolution is not followed.
#include <vector>

#include "engine/ui/CanvasScaler.h"

class ResolutionScaler : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::CanvasScaler>> _canvasScalers;  // set by the template

  // The screen size every screen and popup is laid out for: a phone's portrait.
  static constexpr engine::Vector2 ReferenceResolution{1080, 1920};
  // A scaler on `canvas` that scales it from the reference to the screen.
  static engine::CanvasScaler* AddReferenceScaler(engine::GameObject& canvas);

  // Height / width >= 2.0, in single precision from the integer pixel sizes.
  static bool IsPhone();
  static float GetResolution();
  void OnResolutionChanged(float ratio) { _prevResolution = ratio; }
  float PreviousResolution() const { return _prevResolution; }

 protected:
  void Start() override;

 private:
  float _prevResolution = 0;
};
