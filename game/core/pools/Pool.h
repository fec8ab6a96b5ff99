#pragma once
// One template's reusable instances: spawning takes the instance parked last
// (or makes a new one, without limit), despawning deactivates an instance and
// parks it under the holder "<template name>- Pool", now or after a delay of
// game time. Nothing is called on the instances: activation is their signal.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace ObjectPooling {

class Pool : public std::enable_shared_from_this<Pool> {
 public:
  struct DelayedDespawn {
    engine::Ref<engine::GameObject> instance;
    float Delay;  // seconds of game time left
  };

  // Creates the holder, then `initialSize` parked instances; call Prefill once shared.
  explicit Pool(const engine::Prefab& templateObject);
  // A released pool takes its holder, and the instances parked under it, along.
  ~Pool();
  void Prefill(int32_t initialSize);

  const engine::Prefab& Template() const { return *Template_; }
  // Without a position or rotation, the template's own.
  engine::GameObject* Spawn(std::optional<engine::Vector3> position, std::optional<engine::Vector3> rotation,
                            engine::Transform* parent);
  void Despawn(engine::GameObject& instance);
  void Despawn(engine::GameObject& instance, float delay);
  // Drops pending delays, then despawns every instance that is out.
  void DespawnAll();
  // Destroys the parked instances; the holder too once nothing is out or pending.
  void Clear();
  void ClearAll();
  // Counts the delays down by the frame's game time.
  void OnUpdate(float deltaTime);

  engine::GameObject* Holder() const { return _parent.Get(); }
  size_t SpawnedCount() const { return _spawnedObjects.size(); }
  const std::vector<engine::Ref<engine::GameObject>>& Despawned() const { return _despawnedObjects; }
  size_t PendingCount() const { return _toDespawnLater.size(); }

 private:
  engine::GameObject* MakeHolder();
  engine::GameObject* Create(engine::Transform* parent);
  bool IsParked(const engine::GameObject& instance) const;

  const engine::Prefab* Template_;
  std::string holderName_;
  engine::Ref<engine::GameObject> _parent;
  // In spawn order; a list, so taking an instance out and back allocates
  // nothing once it has grown (projectiles do it every shot).
  std::vector<engine::Ref<engine::GameObject>> _spawnedObjects;
  std::vector<engine::Ref<engine::GameObject>> _despawnedObjects;  // the last is reused first
  std::vector<DelayedDespawn> _toDespawnLater;
  // A fresh instance carries the template's root pose: each reuse restores
  // its scale (and its position and rotation when none is given).
  struct Pose {
    engine::Vector3 position, rotation, scale;
  };
  std::optional<Pose> templatePose_;
};

}  // namespace ObjectPooling
