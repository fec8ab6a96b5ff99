#pragma once
// Pools of reusable scene objects, one per template, created on first use and
// growing without bound. The static operations work on the PoolSystem that
// woke up last; without one they log an error and do nothing.
//
// Templates are keyed by identity: pass the same registered Prefab each time.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/core/pools/Pool.h"

namespace ObjectPooling {

class PoolSystem : public engine::Behaviour {
 public:
  static engine::GameObject* Spawn(const engine::Prefab& templateObject, engine::Vector3 position,
                                   engine::Vector3 rotation, engine::Transform* parent = nullptr);
  // At the parent's position and rotation; without a parent at the template's own.
  static engine::GameObject* Spawn(const engine::Prefab& templateObject, engine::Transform* parent = nullptr);
  // The component of type T on the spawned instance; null when nothing was spawned.
  template <class T>
  static T* Spawn(const engine::Prefab& templateObject, engine::Vector3 position, engine::Vector3 rotation,
                  engine::Transform* parent = nullptr) {
    engine::GameObject* instance = Spawn(templateObject, position, rotation, parent);
    return instance ? instance->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* Spawn(const engine::Prefab& templateObject, engine::Transform* parent = nullptr) {
    engine::GameObject* instance = Spawn(templateObject, parent);
    return instance ? instance->GetComponent<T>() : nullptr;
  }

  // A pooled instance goes back to its pool; any other object is destroyed (after the delay).
  static void Despawn(engine::GameObject& object);
  static void Despawn(engine::GameObject& object, float delay);
  // Component forms: an object no pool made is left alone with an error
  // (without delay) or destroyed at once (with a delay).
  static void Despawn(engine::Component& component);
  static void Despawn(engine::Component& component, float delay);

  static void DespawnAll(const engine::Prefab& templateObject);
  static void DespawnAll();
  static void Clear(const engine::Prefab& templateObject);
  static void Clear();
  static void ClearAll(const engine::Prefab& templateObject);
  static void ClearAll();
  // Forgets the pool; its objects and links stay.
  static void DeletePool(const engine::Prefab& templateObject);
  // Whether the scene has a pool system, asked without logging its absence.
  static bool Exists();
  // An error when the template has a pool already; else a pool of that many parked instances.
  static void CreatePool(const engine::Prefab& templateObject, int32_t initialSize);
  // The template's pool; created (empty) when missing and asked for.
  static Pool* GetPool(const engine::Prefab& templateObject, bool createPool);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static PoolSystem* Instance();
  Pool* GetPoolInternal(const engine::Prefab& templateObject, bool createPool);
  void CreatePoolInternal(const engine::Prefab& templateObject, int32_t initialSize);
  void DeletePoolInternal(const engine::Prefab& templateObject);

  std::vector<std::shared_ptr<Pool>> _pools;  // creation order: the order of the per-frame update
  std::unordered_map<const engine::Prefab*, std::shared_ptr<Pool>> _poolDictionnary;
};

namespace detail {
// Every instance a pool made, by instance id, to the pool that made it; an
// instance is unlinked only when its pool destroys it in Clear.
std::unordered_map<int32_t, std::shared_ptr<Pool>>& LinksToPools();
}  // namespace detail

}  // namespace ObjectPooling
