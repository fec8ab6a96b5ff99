/*
 * Builds ready-made tweens for transforms, UI elements, colours and material floats. Plain value
 * tweens go through Of, which hands Tweens::To a getter and a setter. Short-way rotations, punches
 * and jumps instead fill a TweenCore subclass from CoreFor and pass it to Own. In those subclasses
 * Startup reads the start value once and Apply works out each step from it, an order that
 * TweenCore::GoTo keeps. Tweens made by Of and Own target and link the object they move; DOPunch
 * does neither, and DOFloat only sets a target.
 */
#include "engine/tween/Shortcuts.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// A tween of a value of `object`, bound to its life.
template <class T, class O, class Get, class Set>
Tween Of(O& object, Get get, Set set, T end, float duration) {
  // The lambdas hold a bare pointer and own nothing. SetLink below adds the object's life to the
  // tween's guards, and GoTo tests those before it starts or applies the tween, so the pointer is
  // not followed once the object is destroyed.
  O* o = &object;
  Tween t = Tweens::To<T>([o, get] { return get(*o); }, [o, set](T v) { set(*o, v); }, end, duration);
  return t.SetTarget(o).SetLink(o);
}

// Takes a tween of `object` into play, bound to its life.
template <class O>
Tween Own(std::shared_ptr<engine::detail::TweenCore> core, O& object) {
  // Callers fill the record before this call, because the Tween handle returned here gives no
  // access to subclass fields such as punch or jumps.
  return Tweens::detail::Add(std::move(core)).SetTarget(&object).SetLink(&object);
}

// A new record of tween type C that moves `t` for `duration` seconds.
template <class C>
std::shared_ptr<C> CoreFor(Transform& t, float duration) {
  // C needs a public field x that takes a Transform pointer. The record has no guard on that
  // transform until Own links it.
  auto core = engine::detail::MakeCore<C>();
  core->duration = duration;
  core->x = &t;
  return core;
}

// Gives the angle equal to `to`, give or take full turns, that lies nearest to `from`. From 350 to
// 10 the difference is -340, which becomes 20, so the result is 370 and the turn runs forward
// through 360. The result may therefore lie outside 0..360. A difference of exactly 180 either way
// is left as it is.
float ShortAngle(float from, float to) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return from + delta;
}

// The tweens below keep their start and settings in their own record, so
// making one allocates nothing once records are recycled.

// Turns each angle the short way from where it starts.
class ShortRotation final : public engine::detail::TweenCore {
 public:
  Transform* x = nullptr;
  Vector3 endEuler;
  bool local = false;

 protected:
  // The angles are read when the tween starts, not when it is made, so a turn made during the
  // delay is taken into account. Each axis then gets its own nearest end angle.
  void Startup() override {
    from_ = local ? x->LocalEulerAngles() : x->EulerAngles();
    to_ = {ShortAngle(from_.x, endEuler.x), ShortAngle(from_.y, endEuler.y), ShortAngle(from_.z, endEuler.z)};
  }
  void Apply(float e, int32_t) override {
    // Unclamped, so an ease or curve that goes beyond 0..1 can swing past the end angles.
    Vector3 v = Vector3::LerpUnclamped(from_, to_, e);
    local ? x->SetLocalEulerAngles(v) : x->SetEulerAngles(v);
  }

 private:
  Vector3 from_, to_;
};

// Picks the path by mode. FastBeyond360 interpolates the raw Euler angles, so going from 0 to 720
// on one axis makes two full turns. Otherwise ShortRotation shortens each axis, and the same
// request leaves that axis where it is.
Tween Rotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode, bool local) {
  if (mode == RotateMode::FastBeyond360) {
    auto get = [local](Transform& x) { return local ? x.LocalEulerAngles() : x.EulerAngles(); };
    auto set = [local](Transform& x, Vector3 v) { local ? x.SetLocalEulerAngles(v) : x.SetEulerAngles(v); };
    return Of<Vector3>(t, get, set, endEuler, duration);
  }
  auto core = CoreFor<ShortRotation>(t, duration);
  core->endEuler = endEuler;
  core->local = local;
  return Own(core, t);
}

// The punch's offset at fraction t: swings of decaying size, the backswings
// scaled by the elasticity, back to rest at the end.
Vector3 PunchOffset(Vector3 punch, float t, int32_t swings, float elasticity) {
  // At least two segments are needed, one out and one back: with a single one, point(0) would
  // already be the rest point and nothing would move.
  int32_t n = std::max(swings, 2);
  float at = t * static_cast<float>(n);
  // Capped at the last segment, because t = 1 gives at = n, one past the end.
  int32_t k = std::min(static_cast<int32_t>(at), n - 1);
  // The peak reached at the end of segment i. Even peaks go along the punch and odd ones against
  // it. With n = 5 and elasticity 1 the peaks are 1, -0.8, 0.6 and -0.4 times the punch, then
  // rest. Indexes before the first segment and from the last one on give zero, which makes the
  // swing begin and end at rest.
  auto point = [&](int32_t i) -> Vector3 {
    if (i < 0 || i >= n - 1) return {};
    float decay = 1 - static_cast<float>(i) / static_cast<float>(n);
    return punch * (i % 2 == 0 ? decay : -decay * std::clamp(elasticity, 0.0f, 1.0f));
  };
  // Runs straight from the previous peak to this one. With n = 5 and t = 0.3, at is 1.5 and k is
  // 1, so the offset is halfway between 1 and -0.8, or 0.1 times the punch at elasticity 1.
  return Vector3::LerpUnclamped(point(k - 1), point(k), at - static_cast<float>(k));
}

// Adds PunchOffset to the value found at start. Each step is computed from that stored start
// rather than from the current value, so offsets do not pile up, and at e = 1 the start value
// itself is written back.
class PunchTween final : public engine::detail::TweenCore {
 public:
  Transform* x = nullptr;
  Vector3 punch;
  int32_t swings = 0;
  float elasticity = 1;
  // Member pointers select the property, so scale, rotation and position share this one type. Both
  // must be set before the tween starts, as Startup and Apply call through them unchecked.
  Vector3 (Transform::*get)() const = nullptr;
  void (Transform::*set)(Vector3) = nullptr;

 protected:
  void Startup() override { start_ = (x->*get)(); }
  void Apply(float e, int32_t) override { (x->*set)(start_ + PunchOffset(punch, e, swings, elasticity)); }

 private:
  Vector3 start_;
};

Tween Punch(Transform& t, Vector3 punch, float duration, int32_t vibrato, float elasticity,
            Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3)) {
  auto core = CoreFor<PunchTween>(t, duration);
  // The swing has its own timing and decay; another ease would bend the even spacing of the peaks.
  core->ease = Ease::Linear;
  core->punch = punch;
  // Fractions are dropped: a vibrato of 10 over 0.35 seconds gives 3 swings. PunchOffset raises
  // results below 2.
  core->swings = static_cast<int32_t>(static_cast<float>(vibrato) * duration);
  core->elasticity = elasticity;
  core->get = get;
  core->set = set;
  return Own(core, t);
}

// Moves to `end` in `jumps` hops of height `power`: the straight path plus an
// arc of that height per hop.
class JumpTween final : public engine::detail::TweenCore {
 public:
  Transform* x = nullptr;
  Vector3 end;
  float power = 0;
  int32_t jumps = 1;
  bool local = false;

 protected:
  // Read in the same space that Apply writes, so `end` must be given in that space too.
  void Startup() override { start_ = local ? x->LocalPosition() : x->Position(); }
  void Apply(float e, int32_t) override {
    Vector3 p = Vector3::LerpUnclamped(start_, end, e);
    // The whole part of hop counts finished hops and f is the progress within the current one.
    // With 2 jumps, e = 0.25 gives hop = 0.5, the top of the first arc.
    float hop = e * static_cast<float>(jumps);
    float f = hop - std::floor(hop);
    // An ease that overshoots past 1 would otherwise begin an extra hop beyond the end.
    if (e >= 1) f = 0;
    // The parabola 4f(1 - f) is 0 at both ends of a hop and 1 at f = 0.5, so `power` is the height
    // above the straight path, not above the ground.
    p.y += power * 4 * f * (1 - f);
    local ? x->SetLocalPosition(p) : x->SetPosition(p);
  }

 private:
  Vector3 start_;
};

Tween Jump(Transform& t, Vector3 end, float power, int32_t numJumps, float duration, bool local) {
  auto core = CoreFor<JumpTween>(t, duration);
  core->end = end;
  core->power = power;
  // With zero jumps the arc term would vanish, and a negative count has no meaning here, so there
  // is at least one hop.
  core->jumps = std::max(numJumps, 1);
  core->local = local;
  return Own(core, t);
}

// Axis 0 is x, 1 is y and any other value is z; WithComponent uses the same mapping.
template <int Axis>
float Component(Vector3 v) {
  return Axis == 0 ? v.x : Axis == 1 ? v.y : v.z;
}
// Works on its by-value copy, so the caller's vector stays as it was.
template <int Axis>
Vector3 WithComponent(Vector3 v, float value) {
  (Axis == 0 ? v.x : Axis == 1 ? v.y : v.z) = value;
  return v;
}

// The setter reads the scale afresh at each step and replaces one axis only. Tweens of different
// axes can therefore run on one transform together, where a whole-vector tween would overwrite
// them all.
template <int Axis>
Tween ScaleAxis(Transform& t, float end, float duration) {
  return Of<float>(
      t, [](Transform& x) { return Component<Axis>(x.LocalScale()); },
      [](Transform& x, float v) { x.SetLocalScale(WithComponent<Axis>(x.LocalScale(), v)); }, end, duration);
}
// Like ScaleAxis, keeps whatever the other two axes hold at the time of each step.
template <int Axis>
Tween LocalMoveAxis(Transform& t, float end, float duration) {
  return Of<float>(
      t, [](Transform& x) { return Component<Axis>(x.LocalPosition()); },
      [](Transform& x, float v) { x.SetLocalPosition(WithComponent<Axis>(x.LocalPosition(), v)); }, end, duration);
}

}  // namespace

Tween DOScale(Transform& t, Vector3 end, float duration) {
  return Of<Vector3>(
      t, [](Transform& x) { return x.LocalScale(); }, [](Transform& x, Vector3 v) { x.SetLocalScale(v); }, end,
      duration);
}
Tween DOScale(Transform& t, float end, float duration) { return DOScale(t, Vector3{end, end, end}, duration); }
Tween DOScaleX(Transform& t, float end, float duration) { return ScaleAxis<0>(t, end, duration); }
Tween DOScaleY(Transform& t, float end, float duration) { return ScaleAxis<1>(t, end, duration); }
Tween DOScaleZ(Transform& t, float end, float duration) { return ScaleAxis<2>(t, end, duration); }
Tween DOLocalMove(Transform& t, Vector3 end, float duration) {
  return Of<Vector3>(
      t, [](Transform& x) { return x.LocalPosition(); }, [](Transform& x, Vector3 v) { x.SetLocalPosition(v); }, end,
      duration);
}
Tween DOLocalMoveX(Transform& t, float end, float duration) { return LocalMoveAxis<0>(t, end, duration); }
Tween DOLocalMoveY(Transform& t, float end, float duration) { return LocalMoveAxis<1>(t, end, duration); }
Tween DOLocalMoveZ(Transform& t, float end, float duration) { return LocalMoveAxis<2>(t, end, duration); }
Tween DOMove(Transform& t, Vector3 end, float duration) {
  return Of<Vector3>(
      t, [](Transform& x) { return x.Position(); }, [](Transform& x, Vector3 v) { x.SetPosition(v); }, end, duration);
}
Tween DOLocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
  return Rotate(t, endEuler, duration, mode, true);
}
Tween DORotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
  return Rotate(t, endEuler, duration, mode, false);
}
Tween DOPunchScale(Transform& t, Vector3 punch, float duration, int32_t vibrato, float elasticity) {
  return Punch(t, punch, duration, vibrato, elasticity, &Transform::LocalScale, &Transform::SetLocalScale);
}
Tween DOPunchRotation(Transform& t, Vector3 punch, float duration, int32_t vibrato, float elasticity) {
  return Punch(t, punch, duration, vibrato, elasticity, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles);
}
Tween DOPunchPosition(Transform& t, Vector3 punch, float duration, int32_t vibrato, float elasticity) {
  return Punch(t, punch, duration, vibrato, elasticity, &Transform::LocalPosition, &Transform::SetLocalPosition);
}

// Passes on the bare offset, not start plus offset as PunchTween does, so the setter has to add
// its own rest value. What the setter captures must outlive the tween unless the caller links it.
Tween DOPunch(std::function<void(Vector3)> setter, Vector3 punch, float duration, int32_t vibrato, float elasticity) {
  const int32_t swings = static_cast<int32_t>(static_cast<float>(vibrato) * duration);
  Tween t = Tweens::Custom(duration, nullptr, [setter = std::move(setter), punch, swings, elasticity](float e, int32_t) {
    setter(PunchOffset(punch, e, swings, elasticity));
  });
  // Keeps the swings evenly spaced in time, as in Punch.
  t.SetEase(Ease::Linear);
  return t;
}
Tween DOLocalJump(Transform& t, Vector3 end, float power, int32_t numJumps, float duration) {
  return Jump(t, end, power, numJumps, duration, true);
}
Tween DOJump(Transform& t, Vector3 end, float power, int32_t numJumps, float duration) {
  return Jump(t, end, power, numJumps, duration, false);
}

Tween DOAnchorPos(RectTransform& r, Vector2 end, float duration) {
  return Of<Vector2>(
      r, [](RectTransform& x) { return x.AnchoredPosition(); },
      [](RectTransform& x, Vector2 v) { x.SetAnchoredPosition(v); }, end, duration);
}
Tween DOAnchorPosX(RectTransform& r, float end, float duration) {
  return Of<float>(
      r, [](RectTransform& x) { return x.AnchoredPosition().x; },
      [](RectTransform& x, float v) {
        // y is taken from the current position at each step, so a tween of the other axis keeps
        // its effect.
        x.SetAnchoredPosition({v, x.AnchoredPosition().y});
      },
      end, duration);
}
Tween DOAnchorPosY(RectTransform& r, float end, float duration) {
  return Of<float>(
      r, [](RectTransform& x) { return x.AnchoredPosition().y; },
      [](RectTransform& x, float v) {
        x.SetAnchoredPosition({x.AnchoredPosition().x, v});
      },
      end, duration);
}
Tween DOAnchorPos3DZ(RectTransform& r, float end, float duration) {
  return Of<float>(
      r, [](RectTransform& x) { return x.AnchoredPosition3D().z; },
      [](RectTransform& x, float v) {
        // Read again at each step, so x and y may be moved by others meanwhile.
        Vector3 p = x.AnchoredPosition3D();
        x.SetAnchoredPosition3D({p.x, p.y, v});
      },
      end, duration);
}

// Touches alpha alone, so the other channels can change freely while it runs.
Tween DOFade(Graphic& g, float end, float duration) {
  return Of<float>(
      g, [](Graphic& x) { return x.color.a; }, [](Graphic& x, float v) { x.color.a = v; }, end, duration);
}
// Writes all four channels, alpha included. Run beside DOFade on the same graphic, both write
// alpha and the later write of the frame stands.
Tween DOColor(Graphic& g, Color end, float duration) {
  return Of<Color>(
      g, [](Graphic& x) { return x.color; }, [](Graphic& x, Color v) { x.color = v; }, end, duration);
}
Tween DOColor(SpriteRenderer& s, Color end, float duration) {
  return Of<Color>(
      s, [](SpriteRenderer& x) { return x.color; }, [](SpriteRenderer& x, Color v) { x.color = v; }, end, duration);
}
Tween DOFade(CanvasGroup& g, float end, float duration) {
  return Of<float>(
      g, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, float v) { x.alpha = v; }, end, duration);
}
Tween DOVerticalNormalizedPos(ScrollRect& s, float end, float duration) {
  return Of<float>(
      s, [](ScrollRect& x) { return x.VerticalNormalizedPosition(); },
      [](ScrollRect& x, float v) { x.SetVerticalNormalizedPosition(v); }, end, duration);
}
Tween DOHorizontalNormalizedPos(ScrollRect& s, float end, float duration) {
  return Of<float>(
      s, [](ScrollRect& x) { return x.HorizontalNormalizedPosition(); },
      [](ScrollRect& x, float v) { x.SetHorizontalNormalizedPosition(v); }, end, duration);
}
// No SetLink here: the two lambdas share ownership of the material, so the pointer given to
// SetTarget stays valid for as long as they exist. `material` must not be null, since the lambdas
// use it unchecked.
Tween DOFloat(const std::shared_ptr<Material>& material, const std::string& property, float end, float duration) {
  std::shared_ptr<Material> m = material;
  Tween t = Tweens::To<float>([m, property] { return m->GetFloat(property); },
                              [m, property](float v) { m->SetFloat(property, v); }, end, duration);
  return t.SetTarget(m.get());
}

}  // namespace engine
