/*
 * Builds a timeline of tweens and callbacks and plays it. The Sequence methods place entries at
 * positions in seconds and extend the duration; tweens all enter through Insert, which hands them
 * to Place. During playback Apply turns the eased fraction into a time on that line and moves the
 * entries to it.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine {
namespace detail {
namespace {
// A loop count below 1 counts as one run. The delay is counted once: delay 0.5, duration 2 and 3
// loops make 6.5 s.
float Length(const TweenCore& t) { return t.delay + t.duration * static_cast<float>(std::max(t.loops, 1)); }
}  // namespace

void SequenceCore::Place(float at, std::shared_ptr<TweenCore> tween) {
  tween->nested = true;
  lastStart = at;
  duration = std::max(duration, at + Length(*tween));
  entries.push_back({at, std::move(tween), {}});
}

void SequenceCore::Kill() {
  if (killed) return;
  TweenCore::Kill();
  for (auto& e : entries)
    if (e.tween) e.tween->Kill();
}

void SequenceCore::Rewind() {
  TweenCore::Rewind();
  // A negative value means nothing has played in this loop yet, which lets a callback placed at 0
  // fire.
  previousTime_ = -1;
  currentLoop_ = 0;
  for (auto& e : entries)
    if (e.tween) e.tween->Rewind();
}

void SequenceCore::Apply(float eased, int32_t loopIndex) {
  if (loopIndex != currentLoop_) {
    // A new loop: every nested tween runs again from its beginning.
    currentLoop_ = loopIndex;
    previousTime_ = -1;
    for (auto& e : entries)
      if (e.tween) e.tween->Rewind();
  }
  float time = eased * duration;
  for (auto& e : entries) {
    // Checked before each entry, because a callback run earlier in this pass may have killed the
    // sequence.
    if (killed) return;
    if (e.tween) {
      // A child whose start has not come is left untouched, but one already started is still
      // driven, so it returns to 0 if an ease swings time back before its start. A 1 s tween
      // placed at 2 gets 0.5 at time 2.5 and stays at 1 from time 3 on.
      if (time >= e.at || e.tween->started) e.tween->GoTo(std::clamp(time - e.at, 0.0f, Length(*e.tween)));
    } else if (e.callback && e.at <= time && (e.at > previousTime_ || (previousTime_ < 0 && e.at == 0))) {
      // Fires when time crosses the entry: a step from 0.9 to 1.1 runs a callback placed at 1. If
      // time falls back below it and crosses again, it runs again.
      e.callback();
    }
  }
  previousTime_ = time;
}

}  // namespace detail

std::shared_ptr<detail::SequenceCore> Sequence::Seq() const {
  return std::static_pointer_cast<detail::SequenceCore>(Core());
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  auto seq = Seq();
  auto child = tween.Core();
  // A tween that already plays inside a sequence, or started, cannot move.
  if (seq && child && !child->nested && !child->started && child != seq) seq->Place(std::max(at, 0.0f), child);
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
  auto seq = Seq();
  return seq ? Insert(seq->duration, tween) : *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  auto seq = Seq();
  // After appending a 1 s and then a 2 s tween, the joined one starts at 1, beside the second.
  return seq ? Insert(seq->lastStart, tween) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Only the end moves; lastStart stays, so a later Join still lines up with the last placed
  // tween.
  if (auto seq = Seq()) seq->duration += std::max(seconds, 0.0f);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  auto seq = Seq();
  if (!seq || seconds <= 0) return *this;
  // Entries, lastStart and duration must shift together, or later Join and Append calls would land
  // at the old positions.
  for (auto& e : seq->entries) e.at += seconds;
  seq->lastStart += seconds;
  seq->duration += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  auto seq = Seq();
  return seq ? InsertCallback(seq->duration, std::move(callback)) : *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (auto seq = Seq()) {
    seq->entries.push_back({std::max(at, 0.0f), nullptr, std::move(callback)});
    seq->duration = std::max(seq->duration, at);
  }
  return *this;
}

}  // namespace engine
