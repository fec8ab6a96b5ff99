/*
 * Splits batched arrivals into single events: a report with count 3 raises onParticleArrived three
 * times. Subscriptions are keyed by the system's address, one entry per system.
 */
#include "game/items/views/UIParticles.h"

void UIParticle::Awake() {
  for (engine::ParticleSystem* system : GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
    _systems.emplace_back(system);
}

void UIParticleAttractor::AddParticleSystem(engine::ParticleSystem& system) {
  _arrivals[&system] = system.onParticlesArrived.Subscribe([this](int32_t count) {
    for (int32_t i = 0; i < count; ++i) onParticleArrived.Invoke();
  });
}

void UIParticleAttractor::RemoveParticleSystem(engine::ParticleSystem& system) { _arrivals.erase(&system); }
