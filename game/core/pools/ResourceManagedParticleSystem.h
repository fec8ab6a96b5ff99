#pragma once
// A pooled particle effect restarted from clear on every spawn; the effect's
// own settings deactivate the object when it ends.
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "game/core/pools/IPooledObject.h"

class ResourceManagedParticleSystem : public engine::Behaviour, public IPooledObject {
 public:
  engine::Ref<engine::ParticleSystem> ps;

  void OnObjectSpawn() override;

 protected:
  void Awake() override { ps = GetComponent<engine::ParticleSystem>(); }
};
