#pragma once
// Tweens of engine objects. Each targets the object it moves (so Kill and
// Complete by target reach it) and dies with that object: a tween never
// writes to a destroyed object.
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Tween.h"

namespace engine {

class RectTransform;
class Graphic;
class CanvasGroup;
class ScrollRect;
class Material;
class SpriteRenderer;

// Fast: each angle turns the short way (never more than 180 degrees);
// FastBeyond360: straight to the angles given, full turns included.
enum class RotateMode { Fast, FastBeyond360 };

Tween DOScale(Transform& t, Vector3 end, float duration);
Tween DOScale(Transform& t, float end, float duration);
Tween DOScaleX(Transform& t, float end, float duration);
Tween DOScaleY(Transform& t, float end, float duration);
Tween DOScaleZ(Transform& t, float end, float duration);
Tween DOLocalMove(Transform& t, Vector3 end, float duration);
Tween DOLocalMoveX(Transform& t, float end, float duration);
Tween DOLocalMoveY(Transform& t, float end, float duration);
Tween DOLocalMoveZ(Transform& t, float end, float duration);
Tween DOMove(Transform& t, Vector3 end, float duration);
Tween DOLocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
// A shake that returns to the start: `vibrato` swings per second, each
// backswing `elasticity` (0..1) of the forward one, decaying to rest.
Tween DOPunchScale(Transform& t, Vector3 punch, float duration, int32_t vibrato = 10, float elasticity = 1);
Tween DOPunchRotation(Transform& t, Vector3 punch, float duration, int32_t vibrato = 10, float elasticity = 1);
Tween DOPunchPosition(Transform& t, Vector3 punch, float duration, int32_t vibrato = 10, float elasticity = 1);
// The same swing of a plain value, from zero and back to it, handed to `setter`
// at every step; it targets nothing (link it to the object it moves).
Tween DOPunch(std::function<void(Vector3)> setter, Vector3 punch, float duration, int32_t vibrato = 10,
              float elasticity = 1);
// Moves to `end` in `numJumps` hops of height `power`, in local or world space.
Tween DOLocalJump(Transform& t, Vector3 end, float power, int32_t numJumps, float duration);
Tween DOJump(Transform& t, Vector3 end, float power, int32_t numJumps, float duration);

Tween DOAnchorPos(RectTransform& r, Vector2 end, float duration);
Tween DOAnchorPosX(RectTransform& r, float end, float duration);
Tween DOAnchorPosY(RectTransform& r, float end, float duration);
Tween DOAnchorPos3DZ(RectTransform& r, float end, float duration);

Tween DOFade(Graphic& g, float end, float duration);
Tween DOColor(Graphic& g, Color end, float duration);
Tween DOFade(CanvasGroup& g, float end, float duration);
Tween DOColor(SpriteRenderer& s, Color end, float duration);
Tween DOVerticalNormalizedPos(ScrollRect& s, float end, float duration);
Tween DOHorizontalNormalizedPos(ScrollRect& s, float end, float duration);
// A float property of a material (kept alive by the tween while it plays).
Tween DOFloat(const std::shared_ptr<Material>& material, const std::string& property, float end, float duration);

}  // namespace engine
