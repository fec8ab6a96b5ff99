/*
 * Implements the tween handle as a thin layer over a weak pointer to a TweenCore record. Setters
 * and controls go through Core, so they change nothing once the tween is killed. Several queries
 * lock the pointer directly and can still report on a killed record while something holds it.
 */
#include "engine/tween/Tween.h"

namespace engine {

// A killed record may outlive its kill for a while, so a successful lock is not enough. The shared
// pointer returned also keeps the record in memory while callbacks run.
std::shared_ptr<detail::TweenCore> Tween::Core() const {
  auto core = core_.lock();
  return core && !core->killed ? core : nullptr;
}

bool Tween::IsActive() const { return Core() != nullptr; }
bool Tween::IsPlaying() const {
  auto c = Core();
  return c && c->playing && !c->complete;
}
// Skips the killed test on purpose of its result: a tween that completed and was then auto-killed
// still answers true until its record is gone.
bool Tween::IsComplete() const {
  auto c = core_.lock();
  return c && c->complete;
}
float Tween::Elapsed() const {
  auto c = core_.lock();
  return c ? c->position : 0.0f;
}
float Tween::Duration() const {
  auto c = core_.lock();
  return c ? c->duration : 0.0f;
}
int32_t Tween::CompletedLoops() const {
  auto c = core_.lock();
  return c ? c->completedLoops : 0;
}
const void* Tween::Target() const {
  auto c = core_.lock();
  return c ? c->target : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  return With([&](detail::TweenCore& c) {
    c.ease = ease;
    // EaseAt prefers a curve, so an old one would hide the new ease.
    c.curve.reset();
  });
}
Tween& Tween::SetEase(AnimationCurve curve) {
  return With([&](detail::TweenCore& c) { c.curve = std::move(curve); });
}
Tween& Tween::SetLoops(int32_t loops, LoopType type) {
  return With([&](detail::TweenCore& c) {
    // Zero loops would give a timeline with no run at all. Negative counts pass through and mean
    // endless.
    c.loops = loops == 0 ? 1 : loops;
    c.loopType = type;
  });
}
Tween& Tween::SetRelative(bool relative) {
  return With([&](detail::TweenCore& c) { c.relative = relative; });
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  return With([&](detail::TweenCore& c) { c.unscaled = ignoreTimeScale; });
}
Tween& Tween::SetDelay(float seconds) {
  return With([&](detail::TweenCore& c) { c.delay = seconds > 0 ? seconds : 0; });
}
Tween& Tween::SetId(std::string id) {
  return With([&](detail::TweenCore& c) { c.id = std::move(id); });
}
Tween& Tween::SetTarget(const void* target) {
  return With([&](detail::TweenCore& c) { c.target = target; });
}
Tween& Tween::SetLink(const Object* object) {
  return With([&](detail::TweenCore& c) {
    // Adds to the earlier links rather than replacing them; a null object adds nothing.
    if (object) c.guards.Add(object->Life());
  });
}
Tween& Tween::SetSpeedBased(bool speedBased) {
  return With([&](detail::TweenCore& c) { c.speedBased = speedBased; });
}
Tween& Tween::SetAutoKill(bool autoKill) {
  return With([&](detail::TweenCore& c) { c.autoKill = autoKill; });
}

void Tween::Play() {
  if (auto c = Core()) c->playing = true;
}
void Tween::Pause() {
  if (auto c = Core()) c->playing = false;
}
void Tween::Kill(bool complete) {
  if (auto c = Core()) {
    // Finish must come first, as GoTo ignores a killed tween. If it auto-kills, the Kill below
    // returns at once and onKill runs only once.
    if (complete) c->Finish();
    c->Kill();
  }
}
void Tween::Complete() {
  if (auto c = Core()) c->Finish();
}
void Tween::Goto(float seconds) {
  if (auto c = Core()) c->GoTo(seconds);
}

}  // namespace engine
