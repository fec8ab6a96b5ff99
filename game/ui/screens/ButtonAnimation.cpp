/*
 * Pointer down and pointer up both go through Scale, which joins one tween per object so that all
 * of them move together. PlayAnimation chains two Scale calls, starting the release when the press
 * sequence completes.
 */
#include "game/ui/screens/ButtonAnimation.h"

#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"

bool ButtonAnimation::ButtonUsable() const {
  return _button && _button->Interactable() && _button->IsActiveAndEnabled();
}

void ButtonAnimation::OnPointerDown(engine::PointerEventData&) {
  if (ButtonUsable()) Scale(_scaleIn, _scaleInDuration, _scaleInEase);
}

void ButtonAnimation::OnPointerUp(engine::PointerEventData&) {
  if (ButtonUsable()) Scale(1, _scaleOutDuration, _scaleOutEase);
}

engine::Sequence ButtonAnimation::Scale(float targetScale, float duration, engine::Ease ease) {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  auto scale = [&](engine::GameObject& object) {
    engine::Transform& t = object.GetTransform();
    // Ends tweens already on this transform, so a quick press and release do not drive the same
    // scale at once.
    engine::Tweens::Kill(&t, true);
    sequence.Join(engine::DOScale(t, targetScale, duration).SetEase(ease).SetLink(&object).SetUpdate(true));
  };
  if (_scaleSelf) scale(GetGameObject());
  for (auto& object : _additionalObjects)
    if (object) scale(*object);
  return sequence;
}

void ButtonAnimation::PlayAnimation() {
  // The handle is tested on completion, since this component may be destroyed during the press.
  engine::Ref<ButtonAnimation> self = this;
  Scale(_scaleIn, _scaleInDuration, _scaleInEase).OnComplete([self] {
    if (self) self->Scale(1, self->_scaleOutDuration, self->_scaleOutEase);
  });
}
