/*
 * Owns the live projectiles from spawn to removal. Registering one hooks it to the update service
 * and to its own destroy event; that event leads to DespawnProjectile, which parks the entry in
 * _retired until the next Update frees it.
 */
#include "game/battle/skillsystem/projectiles/ProjectileService.h"

#include "engine/core/Templates.h"
#include "game/kernel/BaseGameContext.h"
#include "game/kernel/UpdateService.h"

engine::Task<> ProjectileService::InitializeAsync(IInitializeData*) {
  IsInitialized_ = true;
  co_return;
}

engine::Task<> ProjectileService::ShutdownAsync() {
  DespawnAll();
  co_return;
}

void ProjectileService::Update(float) { _retired.clear(); }

engine::GameObject* ProjectileService::SpawnObject(const std::string& prefab, engine::Vector3 position,
                                                   engine::Transform* parent) {
  engine::GameObject* object = nullptr;
  if (const engine::Prefab* registered = engine::Templates::Find(prefab))
    object = engine::Instantiate(*registered, position, parent);
  if (!object) {
    // No art ships: a projectile is its object's position and name.
    object = engine::GameObject::Create(prefab, parent);
    object->GetTransform().SetPosition(position);
  }
  return object;
}

void ProjectileService::Register(std::unique_ptr<AProjectile> projectile) {
  if (auto* updates = BaseGameContext::Get<UpdateService>()) updates->Register(projectile.get());
  // The raw pointer is taken first because the unique_ptr is already empty when the subscription
  // is made in the same initializer.
  AProjectile* raw = projectile.get();
  _projectiles.push_back({std::move(projectile), raw->onDestroy.Subscribe([this](AProjectile* p) { DespawnProjectile(p); })});
}

// Null and projectiles no longer in the list are ignored, so a second call for the same one does
// nothing.
void ProjectileService::DespawnProjectile(AProjectile* projectile) {
  if (!projectile) return;
  for (auto it = _projectiles.begin(); it != _projectiles.end(); ++it) {
    if (it->projectile.get() != projectile) continue;
    if (auto* updates = BaseGameContext::Get<UpdateService>()) updates->Unregister(projectile);
    if (engine::GameObject* object = projectile->gameObject.Get()) engine::Object::Destroy(object);
    // Moved rather than freed, because this call can come from the projectile's own onDestroy,
    // with its code and subscription still in use.
    _retired.push_back(std::move(*it));
    _projectiles.erase(it);
    return;
  }
}

void ProjectileService::DespawnAll() {
  // Dispose can raise onDestroy, which erases from _projectiles, so the loop walks a copy.
  std::vector<AProjectile*> snapshot;
  for (const Live& live : _projectiles) snapshot.push_back(live.projectile.get());
  for (AProjectile* projectile : snapshot) projectile->Dispose();
  _projectiles.clear();
}
