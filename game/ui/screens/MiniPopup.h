#pragma once
// A tooltip that pops up at full size when its button is pressed, stays
// `_tooltipDuration` seconds of real time, then shrinks away over 0.25 s. A
// press while it shows restarts it.
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

class MiniPopup : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Button> _tooltipButton;
  engine::Ref<engine::GameObject> _tooltipRoot;
  float _tooltipDuration = 1.0f;

  void ShowTooltip();

 protected:
  void OnEnable() override;
  void OnDisable() override { _click.Reset(); }

 private:
  void Hide();

  engine::Tween _tooltipTween;
  engine::Subscription _click;
};
