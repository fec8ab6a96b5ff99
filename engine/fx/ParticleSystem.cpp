/*
 * Keeps particles purely as a list of ages: emitting appends zeros, and each frame's step ages
 * them, drops the expired and reports how many went. Stopping ends emission but, unless it also
 * clears, leaves living particles to age out.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  ++playCount;
  if (!playing_) time_ = 0;
  playing_ = true;
}

void ParticleSystem::Stop(StopBehavior behavior) {
  ++stopCount;
  playing_ = false;
  emitDebt_ = 0;
  if (behavior == StopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() { ages_.clear(); }

void ParticleSystem::Emit(int32_t count) {
  int32_t room = std::max(0, maxParticles - ParticleCount());
  int32_t n = std::clamp(count, 0, room);
  ages_.insert(ages_.end(), static_cast<size_t>(n), 0.0f);
  emittedCount += n;
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  for (float& age : ages_) age += seconds;
  auto dead = std::remove_if(ages_.begin(), ages_.end(), [&](float age) { return age >= startLifetime; });
  int32_t arrived = static_cast<int32_t>(ages_.end() - dead);
  ages_.erase(dead, ages_.end());
  if (playing_) {
    float emitting = seconds;
    // A non-looping cycle emits only up to its end: with duration 1 and time_ 0.75, a 0.5 second
    // step emits for 0.25.
    if (!loop) emitting = std::max(0.0f, std::min(seconds, duration - time_));
    time_ += seconds;
    emitDebt_ += rateOverTime * emitting;
    int32_t whole = static_cast<int32_t>(emitDebt_);
    // The fraction carries over: a debt of 2.5 emits 2 and keeps 0.5. Particles refused for lack
    // of room are not owed.
    emitDebt_ -= static_cast<float>(whole);
    Emit(whole);
    if (!loop && time_ >= duration) playing_ = false;
  }
  if (arrived > 0) onParticlesArrived.Invoke(arrived);
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine
