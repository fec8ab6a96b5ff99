#pragma once
// A card's experience bar: "held/needed" and a fill bar slid in from the
// left (its local x runs from minus its width, empty, to 0, full).
#include "engine/anim/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Items {

class XpBar : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::RectTransform> Root;  // pulses in previews
  engine::Ref<engine::Text> Xp, PendingXP;
  engine::Ref<engine::RectTransform> _fillbar;
  engine::Ref<engine::GameObject> _fillingUP, _maxedOut;
  engine::Ref<engine::Animator> _fillingAnimator;  // optional

  // A need of 0 shows the bar full rather than dividing by it.
  void Initialize(double xp, double needed);
  float Fillamount() const;
  void SetFillamount(float fraction);
  engine::Tween DoFillamount(float fraction, float duration);
  void SetFillingUpState(bool fillingUp);
  void SetBarChangingAnimationState(bool changing);

 protected:
  void Awake() override;

 private:
  engine::Vector3 PositionOf(float fraction) const;
  engine::Vector2 _fillbarStartPosition;
};

}  // namespace Items
