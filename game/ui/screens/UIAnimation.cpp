/*
 * Turns authored steps into tweens from a coroutine and paces the steps by watching which tweens
 * still run. Enabling (if PlayOnEnable is set) or triggering restarts IAnimate, which applies
 * start values, counts down the delay and walks the list in passes. CreateTween puts a step in its
 * start state and returns a configured handle; _tweens holds the live ones until their completion
 * callbacks take them out. StopPlaying ends the coroutine before it completes those tweens, so
 * finishing them starts no further step. UVscroll stands apart and derives a texture offset from
 * the clock every frame.
 */
#include "game/ui/screens/UIAnimation.h"

#include <algorithm>

#include "engine/async/Waits.h"
#include "engine/fx/Renderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using engine::Vector3;

float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Works only while the X, Y and Z kinds of a property are consecutive enumerators: PositionZ less
// PositionX must give 2, the index Axis maps to z.
int AxisOf(AnimationType type, AnimationType x) { return static_cast<int>(type) - static_cast<int>(x); }

}  // namespace

void UIAnimation::OnEnable() {
  _isDisabling = false;
  if (PlayOnEnable) Restart();
}

void UIAnimation::TriggerAnimation() {
  _isDisabling = false;
  Restart();
}

// The old coroutine has to go first, or two of them would walk the same list and push into the
// same _tweens.
void UIAnimation::Restart() {
  StopAllCoroutines();
  StartCoroutine(IAnimate());
}

void UIAnimation::StopPlaying() {
  // Set before the tweens are killed: their completion callbacks read it and then leave _tweens
  // alone, since it is cleared as a whole below.
  _isDisabling = true;
  StopAllCoroutines();
  // Kill(true) completes a tween, which can run its callback, so the loop walks a copy that no
  // callback can change.
  auto running = _tweens;
  for (auto& t : running) t.Kill(true);
  _tweens.clear();
  engine::Tweens::Kill(this);
}

bool UIAnimation::AnyTweenRunning() const {
  // Finished or killed handles may still sit in the list; they do not count as running.
  return std::any_of(_tweens.begin(), _tweens.end(),
                     [](const engine::Tween& t) { return t.IsActive() && !t.IsComplete(); });
}

// Writes the step's start value straight to the object, without a tween. IAnimate calls it for the
// whole list up front, and CreateTween again just before the step plays.
void UIAnimation::InitStates(const AnimatedProperties& step) {
  if (!step.hasStartValue) return;
  engine::Transform& t = GetTransform();
  Vector3 sv = step.startVector;
  switch (step.AnimationType) {
    case AnimationType::Scale:
    case AnimationType::PunchScale:
    case AnimationType::SetScale:
      t.SetLocalScale(sv);
      break;
    case AnimationType::Position:
    case AnimationType::SetPosition:
      // A rectangle is placed by its anchored position, which has no z, so sv.z is dropped there.
      if (rect)
        rect->SetAnchoredPosition({sv.x, sv.y});
      else
        t.SetLocalPosition(sv);
      break;
    case AnimationType::Jump:
      t.SetLocalPosition(sv);
      break;
    case AnimationType::LocalRotate:
    case AnimationType::WorldRotate:
    case AnimationType::PunchRotation:
    case AnimationType::PunchPosition:
    case AnimationType::SetRotation:
      t.SetEulerAngles(sv);
      break;
    case AnimationType::Fade:
      // An object with both components gets both alphas set, unlike the tween, where the group's
      // takes precedence.
      if (auto* image = GetGameObject().GetComponent<engine::Image>()) image->color.a = step.startValue;
      if (auto* group = GetGameObject().GetComponent<engine::CanvasGroup>()) group->alpha = step.startValue;
      break;
    case AnimationType::PositionX:
    case AnimationType::PositionY:
    case AnimationType::PositionZ: {
      int axis = AxisOf(step.AnimationType, AnimationType::PositionX);
      if (rect) {
        if (axis == 2) break;  // a rectangle's depth is left alone
        engine::Vector2 p = rect->AnchoredPosition();
        (axis == 0 ? p.x : p.y) = step.startValue;
        rect->SetAnchoredPosition(p);
      } else {
        Vector3 p = t.Position();
        Axis(p, axis) = step.startValue;
        t.SetPosition(p);
      }
      break;
    }
    case AnimationType::RotationX:
    case AnimationType::RotationY:
    case AnimationType::RotationZ: {
      Vector3 e = t.EulerAngles();
      Axis(e, AxisOf(step.AnimationType, AnimationType::RotationX)) = step.startValue;
      t.SetEulerAngles(e);
      break;
    }
    case AnimationType::ScaleX:
    case AnimationType::ScaleY:
    case AnimationType::ScaleZ: {
      Vector3 s = t.LocalScale();
      Axis(s, AxisOf(step.AnimationType, AnimationType::ScaleX)) = step.startValue;
      t.SetLocalScale(s);
      break;
    }
    case AnimationType::Delay:
      break;
  }
}

engine::Tween UIAnimation::CreateTween(const AnimatedProperties& step) {
  engine::Transform& t = GetTransform();
  // Read before InitStates can turn the object, so a single-axis rotation keeps the angles the
  // object had before the step's start value was applied.
  Vector3 eulerBefore = t.LocalEulerAngles();
  bool instant = step.AnimationType == AnimationType::SetScale || step.AnimationType == AnimationType::SetPosition ||
                 step.AnimationType == AnimationType::SetRotation;
  if (instant) {
    // For the instant kinds startVector is the target itself, so it must be applied even when the
    // step is not flagged as having a start value. The step is const, hence the copy.
    AnimatedProperties forced = step;
    forced.hasStartValue = true;
    InitStates(forced);
  } else {
    InitStates(step);
  }
  float d = step.Duration;
  Vector3 ev = step.endVector;
  auto mode = step.useShortestRotation ? engine::RotateMode::Fast : engine::RotateMode::FastBeyond360;
  engine::Tween tween;
  switch (step.AnimationType) {
    case AnimationType::Scale:
      tween = engine::DOScale(t, ev, d);
      break;
    case AnimationType::Position:
      tween = rect ? engine::DOAnchorPos(*rect, {ev.x, ev.y}, d) : engine::DOLocalMove(t, ev, d);
      break;
    case AnimationType::Fade: {
      auto* image = GetGameObject().GetComponent<engine::Image>();
      auto* group = GetGameObject().GetComponent<engine::CanvasGroup>();
      if (image) tween = engine::DOFade(*image, step.endValue, d);
      // With both, the group's fade is the step's; the image's plays untracked.
      if (group) tween = engine::DOFade(*group, step.endValue, d);
      break;
    }
    case AnimationType::LocalRotate:
      tween = engine::DOLocalRotate(t, ev, d, mode);
      break;
    case AnimationType::WorldRotate:
      tween = engine::DORotate(t, ev, d, mode);
      break;
    case AnimationType::PunchScale:
      tween = engine::DOPunchScale(t, ev, d, step.punchVibration, step.punchElasticity);
      break;
    case AnimationType::PunchRotation:
      tween = engine::DOPunchRotation(t, ev, d, step.punchVibration, step.punchElasticity);
      break;
    case AnimationType::PunchPosition:
      tween = engine::DOPunchPosition(t, ev, d, step.punchVibration, step.punchElasticity);
      break;
    case AnimationType::PositionX:
      tween = engine::DOLocalMoveX(t, step.endValue, d);
      break;
    case AnimationType::PositionY:
      tween = rect ? engine::DOAnchorPosY(*rect, step.endValue, d) : engine::DOLocalMoveY(t, step.endValue, d);
      break;
    case AnimationType::PositionZ:
      tween = rect ? engine::DOAnchorPos3DZ(*rect, step.endValue, d) : engine::DOLocalMoveZ(t, step.endValue, d);
      break;
    case AnimationType::RotationX:
    case AnimationType::RotationY:
    case AnimationType::RotationZ: {
      // The whole rotation is tweened with one angle replaced: from (10, 20, 30), a RotationY step
      // ending at 90 heads for (10, 90, 30).
      Vector3 e = eulerBefore;
      Axis(e, AxisOf(step.AnimationType, AnimationType::RotationX)) = step.endValue;
      tween = engine::DOLocalRotate(t, e, d, mode);
      break;
    }
    case AnimationType::ScaleX:
      tween = engine::DOScaleX(t, step.endValue, d);
      break;
    case AnimationType::ScaleY:
      tween = engine::DOScaleY(t, step.endValue, d);
      break;
    case AnimationType::ScaleZ:
      tween = engine::DOScaleZ(t, step.endValue, d);
      break;
    case AnimationType::Jump:
      tween = engine::DOLocalJump(t, ev, step.power, step.numberOfJumps, d);
      break;
    case AnimationType::SetScale:
    case AnimationType::SetPosition:
    case AnimationType::SetRotation:
    case AnimationType::Delay:
      // The inactive handle tells IAnimate to wait out the step's Duration instead of tracking a
      // tween, so an instant set with a Duration of 0.5 also holds the list for half a second.
      return {};
  }
  return ConfigureStep(tween, step);
}

engine::Tween UIAnimation::ConfigureStep(engine::Tween tween, const AnimatedProperties& step) const {
  if (step.UseCustomCurve)
    tween.SetEase(step.CustomCurve);
  else
    tween.SetEase(step.EaseType);
  return tween.SetRelative(step.IsRelative).SetLoops(step.LoopCount, step.LoopType).SetUpdate(IgnoreTimeScale);
}

// One run of the list as a coroutine. It gives way only at its co_awaits, and the list may be
// edited by other code meanwhile, so indices are checked again after a wait.
engine::Task<> UIAnimation::IAnimate() {
  engine::Tweens::Kill(this);
  int32_t passes = 0;
  CurrentDelay = StartDelay;
  // Shows the start look during the delay. When several steps set the same property the last one
  // wins for now: scale starts of 0 and then 1 leave the object at 1 until the first step plays
  // and puts it back to 0.
  for (const auto& step : Animations) InitStates(step);
  while (CurrentDelay > 0) {
    // Counted in whole frames: a delay of 0.05 at 0.02 a frame goes 0.03, 0.01, -0.01 and ends
    // after three frames.
    CurrentDelay -= engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The completion callbacks hold this reference rather than a bare pointer, so one that fires
  // after the component is gone can notice and return.
  engine::Ref<UIAnimation> self = this;
  while (true) {
    int32_t passFrame = engine::Time::frameCount();
    animTypes.clear();
    ++passes;
    OnStart.Invoke();
    if (!rect) rect = dynamic_cast<engine::RectTransform*>(&GetTransform());
    for (size_t i = 0; i < Animations.size(); ++i) {
      AnimationType kind = Animations[i].AnimationType;
      // Two steps of one kind would drive the same property at once, so a repeated kind first
      // waits for all of this component's tweens, not just the matching one.
      if (std::find(animTypes.begin(), animTypes.end(), kind) != animTypes.end())
        while (AnyTweenRunning()) co_await engine::NextFrame();
      // RemoveAnimation may have shortened the list during the wait above.
      if (i >= Animations.size()) break;
      engine::Tween tween = CreateTween(Animations[i]);
      if (tween.IsActive()) {
        animTypes.push_back(kind);
        engine::Tween handle = tween;
        // The index and kind are captured by value because the loop has moved on by the time this
        // runs; the index is checked since the list may have shrunk, and the kind is looked up
        // since a new pass clears animTypes.
        tween.OnComplete([self, handle, i, kind] {
          if (!self) return;
          if (!self->_isDisabling) std::erase(self->_tweens, handle);
          if (i < self->Animations.size()) self->Animations[i].IsPlaying = false;
          if (auto it = std::find(self->animTypes.begin(), self->animTypes.end(), kind); it != self->animTypes.end())
            self->animTypes.erase(it);
        });
        _tweens.push_back(tween);
        Animations[i].IsPlaying = true;
        // Waits for every tween still running, including earlier steps that did not block: after a
        // 1 s open step and a 0.2 s blocking one, the next step starts at about 1 s.
        if (Animations[i].blockNext)
          while (AnyTweenRunning()) co_await engine::NextFrame();
      } else {
        co_await engine::WaitForSeconds(Animations[i].Duration);
      }
    }
    while (AnyTweenRunning()) co_await engine::NextFrame();
    // Raised at the end of each pass, not once per run, just as OnStart is raised at each
    // beginning.
    OnComplete.Invoke();
    // The pass just played is already counted: with a LoopCount of 3 the third pass returns here,
    // with 0 the first one does, and a negative count never does.
    if (LoopCount >= 0 && passes >= LoopCount) co_return;
    // A pass that took no time (only zero-length pauses) waits a frame before
    // repeating, so endless passes cannot hold up the frame.
    if (engine::Time::frameCount() == passFrame) co_await engine::NextFrame();
  }
}

void UIAnimation::RemoveAnimation(size_t index) {
  // An index past the end is ignored. Erasing shifts the later steps down by one.
  if (index < Animations.size()) Animations.erase(Animations.begin() + static_cast<std::ptrdiff_t>(index));
}

void UIAnimation::MoveUp(size_t index) {
  if (index > 0 && index < Animations.size()) std::swap(Animations[index], Animations[index - 1]);
}

void UIAnimation::MoveDown(size_t index) {
  // Written as index + 1 because size() - 1 would wrap round to a huge number on an empty list.
  if (index + 1 < Animations.size()) std::swap(Animations[index], Animations[index + 1]);
}

void UVscroll::Start() { rend = GetGameObject().GetComponent<engine::Renderer>(); }

// The offset comes from the total game time rather than a running sum, so the frame rate does not
// affect it: a speed of 0.5 gives 1.5 at 3 s.
void UVscroll::Update() {
  engine::Material* material = rend ? rend->GetMaterial(static_cast<size_t>(materialId)) : nullptr;
  if (!material) return;
  float t = static_cast<float>(engine::Time::time());
  material->SetTextureOffset("_MainTex", {t * scrollSpeedX, t * scrollSpeedY});
}
