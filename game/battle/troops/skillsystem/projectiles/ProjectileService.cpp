/*
 * Owns the live projectiles and runs them through spawn, registration, retirement and release. A
 * spawned projectile gets its scene object first, then joins the update service and the live list,
 * where a subscription to its onDestroy leads back into DespawnProjectile. Despawning moves the
 * entry to the retired list, which the next Update empties. Beside that it keeps flat copies of
 * both troop sides for collision scans, valid only across scans that follow each other directly in
 * the update walk.
 */
#include "game/battle/troops/skillsystem/projectiles/ProjectileService.h"

#include "engine/core/Templates.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/skillsystem/TroopAIModule.h"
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

engine::GameObject* ProjectileService::SpawnObject(const std::string& prefab, engine::Vector3 position) {
  engine::GameObject* object = nullptr;
  if (const engine::Prefab* registered = engine::Templates::Find(prefab))
    object = engine::Instantiate(*registered, position);
  if (!object) {
    // No art ships: a projectile is its object's position and name.
    object = engine::GameObject::Create(prefab);
    object->GetTransform().SetPosition(position);
  }
  return object;
}

void ProjectileService::Register(std::unique_ptr<AProjectile> projectile) {
  if (auto* updates = BaseGameContext::Get<UpdateService>()) updates->Register(projectile.get());
  AProjectile* raw = projectile.get();
  raw->service = this;
  // The initialisers run left to right, so projectile is already empty when the subscription is
  // made; raw still reaches the object.
  _projectiles.push_back({std::move(projectile), raw->onDestroy.Subscribe([this](AProjectile* p) { DespawnProjectile(p); })});
}

void ProjectileService::DespawnProjectile(AProjectile* projectile) {
  if (!projectile) return;
  for (auto it = _projectiles.begin(); it != _projectiles.end(); ++it) {
    if (it->projectile.get() != projectile) continue;
    if (auto* updates = BaseGameContext::Get<UpdateService>()) updates->Unregister(projectile);
    if (engine::GameObject* object = projectile->gameObject.Get()) engine::Object::Destroy(object);
    // The whole entry moves, subscription included, because this call usually runs inside that
    // very handler. A repeated call for the same projectile finds no live entry and does nothing.
    _retired.push_back(std::move(*it));
    _projectiles.erase(it);
    return;
  }
}

void ProjectileService::DespawnAll() {
  // Dispose erases from _projectiles through the handler, so the walk needs its own list. Its
  // pointers stay valid because disposed entries wait in _retired.
  std::vector<AProjectile*> snapshot;
  for (const Live& live : _projectiles) snapshot.push_back(live.projectile.get());
  for (AProjectile* projectile : snapshot) projectile->Dispose();
  _projectiles.clear();
}

void ProjectileService::BeginScan() {
  const UpdateService* updates = BaseGameContext::Get<UpdateService>();
  const uint64_t stamp = updates ? updates->CallStamp() : 0;
  // Called outside a walk (the stamp stays) or after anything else ran (it moved by more than one).
  if (!updates || stamp != _scanStamp + 1) _scanKept = false;
  _scanStamp = stamp;
}

const std::vector<ProjectileService::ScannedTroop>& ProjectileService::ScannedSide(TroopSide side) {
  // One flag covers both sides, so both are refilled together. The vectors are reused, so a
  // reference handed out earlier shows the new contents after a refill.
  if (!_scanKept) {
    // Absolute sides: ALLY is the ally side whoever fires.
    for (auto [copy, troops] : {std::pair{&_scannedAllies, &TroopHelper::GetAllyTroops(true)},
                                std::pair{&_scannedEnemies, &TroopHelper::GetEnemyTroops(true)}}) {
      copy->clear();
      for (TroopController* t : *troops) {
        if (!t || t->IsDestroyed()) {
          // The empty row keeps the copy's indices and size equal to the side list's; scans skip
          // it by its null troop.
          copy->push_back({nullptr, 0, 0, 0, 0, true});
          continue;
        }
        const float x = t->Position().x, width = t->AIModule ? t->AIModule->Width() : t->TroopWidth();
        copy->push_back({t, x, width, x - width, x + width, t->IsDead()});
      }
    }
    _scanKept = true;
  }
  return side == TroopSide::ALLY ? _scannedAllies : _scannedEnemies;
}
