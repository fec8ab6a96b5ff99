#pragma once
// A handle to a tween. Tweens belong to the engine: a tween plays from the
// frame's tween step after it was made, and is dropped once it is killed (by
// code, by its target or linked object being destroyed, or by completing
// while auto-kill is on). A handle to a dropped tween answers inactive, and
// every call on it does nothing, so a handle may be kept as long as wanted.
//
// Settings are read when the tween starts (after its delay), so configure a
// tween in the statement that makes it.
#include <memory>
#include <string>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine {

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(core) {}

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  explicit operator bool() const { return IsActive(); }
  // Seconds of the timeline passed, delay included.
  float Elapsed() const;
  // One loop's length in seconds (known for a speed-based tween once it started).
  float Duration() const;
  int32_t CompletedLoops() const;
  const void* Target() const;

  Tween& SetEase(Ease ease);
  Tween& SetEase(AnimationCurve curve);
  Tween& SetLoops(int32_t loops, LoopType type = LoopType::Restart);
  Tween& SetRelative(bool relative = true);
  // true: real time, not slowed or paused by the time scale.
  Tween& SetUpdate(bool ignoreTimeScale);
  Tween& SetDelay(float seconds);
  Tween& SetId(std::string id);
  Tween& SetTarget(const void* target);
  // Dies with `object` (killed without completing when it is destroyed).
  Tween& SetLink(const Object* object);
  // The duration becomes a speed in units per second.
  Tween& SetSpeedBased(bool speedBased = true);
  Tween& SetAutoKill(bool autoKill);
  // Callbacks keep up to 48 bytes of captures in place (see InlineFunction).
  template <class F>
  Tween& OnStart(F&& callback) {
    return Set(&detail::TweenCore::onStart, std::forward<F>(callback));
  }
  template <class F>
  Tween& OnUpdate(F&& callback) {
    return Set(&detail::TweenCore::onUpdate, std::forward<F>(callback));
  }
  template <class F>
  Tween& OnStepComplete(F&& callback) {
    return Set(&detail::TweenCore::onStepComplete, std::forward<F>(callback));
  }
  template <class F>
  Tween& OnComplete(F&& callback) {
    return Set(&detail::TweenCore::onComplete, std::forward<F>(callback));
  }
  template <class F>
  Tween& OnKill(F&& callback) {
    return Set(&detail::TweenCore::onKill, std::forward<F>(callback));
  }

  void Play();
  void Pause();
  // With `complete`, jumps to the end first (its completion callbacks run).
  void Kill(bool complete = false);
  void Complete();
  // Moves the timeline to `seconds` (delay included), as the tween step would.
  void Goto(float seconds);

  bool operator==(const Tween& other) const { return core_.lock() == other.core_.lock(); }

 protected:
  std::shared_ptr<detail::TweenCore> Core() const;
  // Changes a live tween's settings; nothing for a dead one.
  template <class F>
  Tween& With(F&& change) {
    if (auto c = Core()) change(*c);
    return *this;
  }
  template <class F>
  Tween& Set(detail::Callback detail::TweenCore::* slot, F&& callback) {
    return With([&](detail::TweenCore& c) { c.*slot = detail::Callback(std::forward<F>(callback)); });
  }

 private:
  friend class Sequence;
  // Weak: the engine owns tweens and drops them when they die.
  std::weak_ptr<detail::TweenCore> core_;
};

}  // namespace engine
