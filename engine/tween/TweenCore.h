#pragma once
// The engine's side of a tween (internal to the tween module). A tween's
// timeline is its delay, then `loops` runs of `duration` seconds. Moving the
// timeline (`GoTo`) starts the tween when the delay is over (capturing its
// start values), applies the eased value, and raises the callbacks in order:
// start, step complete for each loop passed, update, complete.
//
// Starting a tween allocates nothing once the game has warmed up: records
// are recycled (MakeCore), callbacks keep their captures in place
// (InlineFunction) and the two objects a tween usually lives by (its target
// and its link) are kept in place too.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_TWEEN_RECYCLE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_TWEEN_RECYCLE 0
#endif
#endif
#ifndef ENGINE_TWEEN_RECYCLE
#define ENGINE_TWEEN_RECYCLE 1
#endif

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

using Callback = InlineFunction<void()>;

// The objects whose life bounds a tween. A tween lives by its target and
// perhaps one link, so two are kept in place; more go to a list. It holds
// their life blocks (as a Ref does), not the objects: every step of the tween
// reads them, and a held block is one load where a weak one is a lock.
class LifeGuards {
 public:
  void Add(std::shared_ptr<const ObjectLife> life);
  bool Alive() const;

 private:
  std::array<std::shared_ptr<const ObjectLife>, 2> inPlace_;
  size_t count_ = 0;
  std::vector<std::shared_ptr<const ObjectLife>> more_;
};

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
  LifeGuards guards;
  Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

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
  bool GuardsAlive() const { return guards.Alive(); }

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

// A tween whose start and value are computed by functions (delayed calls, custom paths).
class FunctionTween : public TweenCore {
 public:
  Callback startup;
  InlineFunction<void(float eased, int32_t loopIndex)> apply;

 protected:
  void Startup() override {
    if (startup) startup();
  }
  void Apply(float eased, int32_t loopIndex) override {
    if (apply) apply(eased, loopIndex);
  }
};

// Tween records come and go all the time (every hop, knockback and delayed
// call), so their memory is recycled: when the last handle lets go of a
// record, its block (the record with its shared count) goes on a free list of
// its size, and the next record of that size takes it. The lists are plain
// pointers, with nothing to destroy at exit; like tweens they are for the
// main thread only. Under AddressSanitizer blocks go back to the heap, so a
// use after free is still caught.
template <size_t Size, size_t Align>
struct FreeBlocks {
  struct Node {
    Node* next;
  };
  static inline Node* head = nullptr;
};

template <class T>
struct RecyclingAllocator {
  using value_type = T;
  using Blocks = FreeBlocks<sizeof(T), alignof(T)>;
  static_assert(sizeof(T) >= sizeof(typename Blocks::Node));

  RecyclingAllocator() = default;
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}  // NOLINT: rebinding, as std::allocator

  T* allocate(size_t n) {
    if (ENGINE_TWEEN_RECYCLE && n == 1 && Blocks::head) {
      auto* node = Blocks::head;
      Blocks::head = node->next;
      return reinterpret_cast<T*>(node);
    }
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, size_t n) noexcept {
    if (ENGINE_TWEEN_RECYCLE && n == 1) {
      Blocks::head = ::new (static_cast<void*>(p)) typename Blocks::Node{Blocks::head};
      return;
    }
    std::allocator<T>().deallocate(p, n);
  }
  template <class U>
  bool operator==(const RecyclingAllocator<U>&) const noexcept {
    return true;
  }
};

template <class T>
std::shared_ptr<T> MakeCore() {
  return std::allocate_shared<T>(RecyclingAllocator<T>());
}

}  // namespace detail
}  // namespace engine
