#pragma once
// Making and controlling tweens. Every tween made here plays from the frame's
// tween step (game time, or real time when told to ignore the time scale);
// its start value is read when it starts, after its delay.
//
// Kill and Complete by target or id act on the tweens that play on their own
// (not on tweens placed inside a sequence) and return how many they reached.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/tween/Sequence.h"

namespace engine::Tweens {

namespace detail {
// Takes a new tween into the playing list and returns its handle.
Tween Add(std::shared_ptr<engine::detail::TweenCore> core);
}  // namespace detail

// A tween of any value between a getter and a setter, to `end` over `duration` seconds.
template <class T>
Tween To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
         std::optional<T> from = std::nullopt) {
  auto core = engine::detail::MakeCore<engine::detail::Tweener<T>>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->endValue = end;
  core->fromValue = from;
  core->duration = duration;
  return detail::Add(core);
}

// A tween whose values are computed: `startup` runs when it starts, `apply`
// with the eased fraction each step. Either may be null.
template <class Startup, class Apply>
Tween Custom(float duration, Startup&& startup, Apply&& apply) {
  auto core = engine::detail::MakeCore<engine::detail::FunctionTween>();
  core->duration = duration;
  core->startup = std::forward<Startup>(startup);
  core->apply = std::forward<Apply>(apply);
  return detail::Add(core);
}

Sequence NewSequence();
// Calls `callback` once `delay` seconds have passed (real time by default).
template <class F>
Tween DelayedCall(float delay, F&& callback, bool ignoreTimeScale = true) {
  Tween t = Custom(delay, nullptr, nullptr);
  t.SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).OnComplete(std::forward<F>(callback));
  return t;
}

// The id forms have their own names: a string literal would otherwise bind to the target form.
int32_t Kill(const void* target, bool complete = false);
int32_t KillById(const std::string& id, bool complete = false);
int32_t KillAll(bool complete = false);
int32_t Complete(const void* target);
int32_t CompleteById(const std::string& id);
bool IsTweening(const void* target);
bool IsTweeningById(const std::string& id);
// Live tweens that play on their own, paused ones included.
int32_t TotalActiveTweens();

// Moves every playing tween by the frame's time (the tween step calls this).
void Step();

}  // namespace engine::Tweens
