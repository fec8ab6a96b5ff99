#pragma once
// The engine's side of a tween (internal to the tween module). A tween's
// timeline is its delay, then `loops` runs of `duration` seconds. Moving the
// timeline (`GoTo`) starts the tween when the delay is over (capturing its
// start values), applies the eased value, and raises the callbacks in order:
// start, step complete for each loop passed, update, complete.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Settings.
  float duration = 0;  // seconds, or units per second when speed based
  float delay = 0;
  Ease ease = DefaultEase;
  std::optional<AnimationCurve> curve;
  int32_t loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool unscaled = false;
  bool speedBased = false;
  bool autoKill = true;
  std::string id;
  const void* target = nullptr;
  // The tween dies with any of these objects (its target, its link).
  std::vector<std::weak_ptr<ObjectLife>> guards;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  bool started = false;
  bool complete = false;
  bool killed = false;
  bool playing = true;
  bool nested = false;  // owned and moved by a sequence
  float position = 0;   // seconds since the tween began, delay included
  int32_t completedLoops = 0;

  bool Infinite() const { return loops < 0; }
  float FullDuration() const {
    return Infinite() ? std::numeric_limits<float>::infinity() : delay + duration * static_cast<float>(loops);
  }
  bool GuardsAlive() const;

  void GoTo(float to);
  // Jumps to the end (nothing for endless loops), raising what is passed.
  void Finish();
  virtual void Kill();
  // Back to the beginning of the timeline for another run inside a sequence;
  // start values are kept.
  virtual void Rewind();

 protected:
  // Captures start values; a speed-based tween turns its speed into a duration here.
  virtual void Startup() {}
  // Applies the value at `eased` (0..1 of the change) in loop `loopIndex`.
  virtual void Apply(float eased, int32_t loopIndex) = 0;
  // A sequence eases its own time linearly by default; tweeners ease their values.
  virtual float EaseAt(float t) const;
};

// A value of type T between a getter and a setter.
// Vectors: their own operators and distance.
template <class T>
struct TweenMath {
  static T Add(T a, T b) { return a + b; }
  static T Sub(T a, T b) { return a - b; }
  static T Scale(T a, float s) { return a * s; }
  static float Distance(T a, T b) { return T::Distance(a, b); }
};
template <>
struct TweenMath<float> {
  static float Add(float a, float b) { return a + b; }
  static float Sub(float a, float b) { return a - b; }
  static float Scale(float a, float s) { return a * s; }
  static float Distance(float a, float b) { return std::fabs(a - b); }
};
template <>
struct TweenMath<Color> {
  static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  static Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
  static float Distance(Color a, Color b) {
    Color d = Sub(a, b);
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
  }
};

template <class T>
class Tweener : public TweenCore {
 public:
  std::function<T()> getter;
  std::function<void(T)> setter;
  T endValue{};
  std::optional<T> fromValue;  // start here instead of the value found at start

 protected:
  void Startup() override {
    using M = TweenMath<T>;
    start_ = fromValue ? *fromValue : getter();
    T end = relative ? M::Add(start_, endValue) : endValue;
    change_ = M::Sub(end, start_);
    if (speedBased) duration = duration > 0 ? M::Distance(start_, end) / duration : 0;
  }
  void Apply(float eased, int32_t loopIndex) override {
    using M = TweenMath<T>;
    T base = start_;
    if (loopType == LoopType::Incremental) base = M::Add(base, M::Scale(change_, static_cast<float>(loopIndex)));
    setter(M::Add(base, M::Scale(change_, eased)));
  }

 private:
  T start_{};
  T change_{};
};

// A tween whose start and value are computed by functions (punches, jumps, delays).
class FunctionTween : public TweenCore {
 public:
  std::function<void()> startup;
  std::function<void(float eased, int32_t loopIndex)> apply;

 protected:
  void Startup() override {
    if (startup) startup();
  }
  void Apply(float eased, int32_t loopIndex) override {
    if (apply) apply(eased, loopIndex);
  }
};

}  // namespace detail
}  // namespace engine
