/*
 * Turns the authored tween list into one sequence for a given transform: each entry becomes a
 * tween with its own delay and curve, then is appended to or joined with what the sequence already
 * holds.
 */
#include "game/ui/effects/ScriptableTweenSequence.h"

#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"

engine::Sequence ScriptableTweenSequence::GenerateSequence(engine::Transform& movingTransform,
                                                           engine::Vector3 targetPosition, bool isLocal,
                                                           float speedMultiplier, float additionalDelay) const {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  engine::Transform* t = &movingTransform;
  // The kill callbacks can outlive the transform, so they capture this handle and test it before
  // use.
  engine::Ref<engine::Transform> handle = t;
  for (const TweenWrapper& w : allTweens) {
    // A negative shared duration selects the entry's own, and a multiplier of 0 counts as 1.
    // Duration 1 at multiplier 2 lasts 0.5 s; the entry's delay is not scaled.
    float d = (duration < 0 ? w.duration : duration) / (speedMultiplier != 0 ? speedMultiplier : 1.0f);
    engine::Tween tween;
    switch (w.tweenType) {
      case TweenType::Move:
        tween = isLocal ? engine::DOLocalMove(*t, targetPosition, d) : engine::DOMove(*t, targetPosition, d);
        break;
      case TweenType::Jump:
        tween = isLocal ? engine::DOLocalJump(*t, targetPosition, w.jumpHeight, 1, d)
                        : engine::DOJump(*t, targetPosition, w.jumpHeight, 1, d);
        break;
      case TweenType::Scale: {
        // Read while building, not when the tween starts, so relative scales do not compound: from
        // scale 1, entries of 1.5 and 2 aim at 1.5 and 2, not 3.
        engine::Vector3 before = t->LocalScale();
        engine::Vector3 to = w.doRelativeScale ? before * w.scaleValue
                                               : engine::Vector3{w.scaleValue, w.scaleValue, w.scaleValue};
        tween = engine::DOScale(*t, to, d).OnKill([handle, before] {
          if (handle) handle->SetLocalScale({before.x, before.y, 0});
        });
        break;
      }
      case TweenType::Rotation: {
        engine::Vector3 target = w.rotationTarget;
        tween = (isLocal ? engine::DOLocalRotate(*t, target, d) : engine::DORotate(*t, target, d))
                    .OnKill([handle, target, isLocal] {
                      if (!handle) return;
                      if (isLocal) handle->SetLocalEulerAngles(target);
                      else handle->SetEulerAngles(target);
                    });
        break;
      }
    }
    tween.SetDelay(w.delay);
    if (!w.curve.Empty()) tween.SetEase(w.curve);
    if (w.joinType == TweenJoinType::Join) sequence.Join(tween);
    else sequence.Append(tween);
  }
  sequence.SetDelay(additionalDelay).SetSpeedBased(isSpeedBased);
  return sequence;
}
