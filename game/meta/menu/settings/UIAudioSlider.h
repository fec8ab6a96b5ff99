#pragma once
// A volume slider of the settings popup: music, or sound effects. It starts at
// the stored level and sets the level as it moves (the world settings clamp
// it, keep it in the preferences and send it to the mixer).
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"

class UIAudioSlider final : public engine::Behaviour {
 public:
  // Set by the template.
  bool _isSFXSlider = false;
  engine::Ref<engine::Slider> _slider;

  void OnValueChanged(float value);

 protected:
  void Awake() override;

 private:
  engine::Subscription _changed;
};
