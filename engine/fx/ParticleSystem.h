#pragma once
// A particle system that keeps count instead of drawing: while playing it
// emits `rateOverTime` particles per second (and bursts on Emit), each living
// `startLifetime` seconds; a particle that reaches the end of its life has
// "arrived" and is reported through `onParticlesArrived`. Play, stop and
// emit requests are counted so tests can read what was asked.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"

namespace engine {

class ParticleSystem : public Behaviour {
 public:
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  float duration = 1;        // seconds of one emission cycle
  bool loop = false;
  bool playOnAwake = true;
  float startLifetime = 1;   // seconds
  float rateOverTime = 0;    // particles per second while emitting
  int32_t maxParticles = 1000;
  bool useUnscaledTime = false;
  // The number of particles that arrived this step.
  Event<int32_t> onParticlesArrived;

  void Play();
  void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear();
  void Emit(int32_t count);
  bool IsPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !ages_.empty(); }
  int32_t ParticleCount() const { return static_cast<int32_t>(ages_.size()); }
  float Time() const { return time_; }

  // What was asked, for tests.
  int32_t playCount = 0;
  int32_t stopCount = 0;
  int32_t emittedCount = 0;

  void Simulate(float seconds);

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool playing_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
  std::vector<float> ages_;  // seconds lived, one per particle
};

}  // namespace engine
