#pragma once
// Currency particles drawn in the UI: the particle object a burst plays (one
// or more particle systems under one root) and the attractor the particles
// fly to, which reports each arrival once.
#include <map>
#include <vector>

#include "engine/event/Event.h"
#include "engine/fx/ParticleSystem.h"

class UIParticle : public engine::Behaviour {
 public:
  // The particle systems under the object, found when it wakes.
  const std::vector<engine::Ref<engine::ParticleSystem>>& Systems() const { return _systems; }
  // Plays the systems this many times faster than the game's time (1 / the
  // time scale keeps a burst at normal speed while the game is slowed).
  float TimeScaleMultiplier() const { return _timeScaleMultiplier; }
  void SetTimeScaleMultiplier(float multiplier) { _timeScaleMultiplier = multiplier; }

 protected:
  void Awake() override;

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> _systems;
  float _timeScaleMultiplier = 1;
};

class UIParticleAttractor : public engine::Behaviour {
 public:
  // Raised once per arrived particle.
  engine::Event<> onParticleArrived;

  void AddParticleSystem(engine::ParticleSystem& system);
  void RemoveParticleSystem(engine::ParticleSystem& system);
  size_t Attracting() const { return _arrivals.size(); }

 private:
  std::map<const engine::ParticleSystem*, engine::Subscription> _arrivals;
};
