/*
 * Restarts the effect on spawn, fetching the component first if the reference is empty.
 */
#include "game/core/pools/ResourceManagedParticleSystem.h"

void ResourceManagedParticleSystem::OnObjectSpawn() {
  if (!ps) ps = GetComponent<engine::ParticleSystem>();
  if (!ps) return;
  ps->Clear();
  ps->Play();
}
