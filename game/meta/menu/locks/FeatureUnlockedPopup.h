#pragma once
// The popup that celebrates a newly unlocked feature: a line of text and the
// feature's icon in the middle of the screen; then the icon jumps onto the
// menu element that has just opened, taking its size and scale, while the
// dimmed background fades out. When the flight lands the caller's completion
// runs and the popup closes itself.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/async/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/Popup.h"

class FeatureUnlockedPopup final : public Popup {
 public:
  // Authored on the template.
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::Animator> _animator;
  engine::AnimationCurve _jumpCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::AnimationCurve _scaleCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float _jumpHeight = 200;
  float _jumpDuration = 1;
  float _jumpDelayBase = 1;

  // Completes when the flight has ended. The icon is `sprite`, else the
  // target's sprite; the flight starts half a second later (and the intro
  // animation is held as long) while a scene transition runs.
  engine::Task<> Activate(const std::string& text, engine::Image* endTarget, std::function<void()> onComplete,
                          std::optional<std::string> sprite = std::nullopt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task<> DelayedEnabling(int32_t milliseconds);
  void SetTweensPlaying(bool playing);

  std::vector<engine::Tween> allTweens;
};
