/*
 * Moves one tween along its timeline and raises its callbacks. GoTo does the work: it checks the
 * guards, starts the tween once, then finds the loop and applies the value. Finish is a GoTo to
 * the end.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>

namespace engine::detail {

void LifeGuards::Add(std::shared_ptr<const ObjectLife> life) {
  if (count_ < inPlace_.size()) inPlace_[count_++] = std::move(life);
  else more_.push_back(std::move(life));
}

bool LifeGuards::Alive() const {
  for (size_t i = 0; i < count_; ++i)
    if (!inPlace_[i]->alive) return false;
  for (const auto& life : more_)
    if (!life->alive) return false;
  return true;
}

float TweenCore::EaseAt(float t) const { return curve ? curve->Evaluate(t) : EaseValue(ease, t); }

void TweenCore::GoTo(float to) {
  if (killed) return;
  if (!GuardsAlive()) {
    Kill();
    return;
  }
  position = to;
  if (position < delay || (complete && position >= FullDuration())) return;
  if (!started) {
    started = true;
    Startup();
    if (onStart) onStart();
    if (killed) return;
  }
  // Computed after Startup, which may turn a speed into a duration.
  float p = position - delay;
  bool atEnd = !Infinite() && (duration <= 0 || p >= duration * static_cast<float>(loops));
  int32_t loopIndex;
  float t;
  if (atEnd) {
    loopIndex = loops - 1;
    // Holds the end of the last loop instead of the start of another.
    t = 1;
  } else if (duration <= 0) {
    loopIndex = 0;
    t = 1;
  } else {
    // With duration 2, p = 3.5 gives loop 1 and t = 0.75; Yoyo plays that loop as 0.25.
    loopIndex = static_cast<int32_t>(std::floor(p / duration));
    t = (p - static_cast<float>(loopIndex) * duration) / duration;
  }
  bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
  Apply(EaseAt(backwards ? 1 - t : t), loopIndex);
  int32_t passed = atEnd ? loops : loopIndex;
  // One call per loop passed, even when a step skips several. Callbacks may kill the tween, hence
  // the repeated tests.
  while (completedLoops < passed && !killed) {
    ++completedLoops;
    if (onStepComplete) onStepComplete();
  }
  if (killed) return;
  if (onUpdate) onUpdate();
  if (atEnd && !complete && !killed) {
    complete = true;
    if (onComplete) onComplete();
    // A nested tween survives its end, so its sequence can rewind it.
    if (autoKill && !nested) Kill();
  }
}

void TweenCore::Finish() {
  if (killed || complete || Infinite()) return;
  GoTo(FullDuration());
}

void TweenCore::Kill() {
  if (killed) return;
  // Set before onKill, so a Kill from inside the callback returns at once.
  killed = true;
  if (onKill) onKill();
}

void TweenCore::Rewind() {
  position = 0;
  complete = false;
  completedLoops = 0;
}

}  // namespace engine::detail
