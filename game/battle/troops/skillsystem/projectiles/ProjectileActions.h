#pragma once
// The projectile action of data-driven skills and its launchers. The action
// completes at once: the skill does not wait for the flight. Each hit runs the
// record's on-hit actions against the troop hit, in a sequence of its own over
// a copy of the skill's parameters, independent of the skill's sequence.
#include <string>

#include "game/battle/troops/skillsystem/actions/ActionFramework.h"
#include "game/battle/troops/skillsystem/projectiles/Projectiles.h"
#include "game/battle/troops/skillsystem/targeting/Targetings.h"

struct IProjectileLauncherData {
  virtual ~IProjectileLauncherData() = default;
  // Null when the projectile service is missing.
  virtual AProjectile* SpawnAndLaunch(const std::string& prefab, engine::Vector3 position,
                                      const ActionReferences& references, ParametersContainer& parameters) const = 0;
};
using LauncherPtr = std::shared_ptr<const IProjectileLauncherData>;

struct SimpleProjectileLauncher final : IProjectileLauncherData {
  SimpleProjectileSO _projectileData;
  TroopSide _hitLayer = TroopSide::ENEMY;  // absolute sides
  OptionalVector3Parameter _directionInput;
  OptionalIntParameter _hitAmountInput;
  AProjectile* SpawnAndLaunch(const std::string& prefab, engine::Vector3 position, const ActionReferences& references,
                              ParametersContainer& parameters) const override;
};

struct TargetedProjectileLauncher final : IProjectileLauncherData {
  TargetedProjectileSO _projectileData;
  const TroopParameter* Target = nullptr;
  AProjectile* SpawnAndLaunch(const std::string& prefab, engine::Vector3 position, const ActionReferences& references,
                              ParametersContainer& parameters) const override;
};

struct ProjectileActionData final : IActionData {
  TargetingPtr Targeting;
  LauncherPtr ProjectileLauncher;
  std::string Prefab;
  std::string NmyPrefab;  // for enemy shooters; empty: Prefab
  bool IsSpawnPositionWorldSpace = false;
  OptionalVector3Parameter SpawnPosition;
  ActionDataList ActionsOnHit;
  const GameObjectParameter* ProjectileOutput = nullptr;
  const Vector3Parameter* ProjectileHitPositionOutput = nullptr;
  const TroopParameter* TargetHitOutput = nullptr;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

// Carried as designer data for the generic projectile: no action turns a
// preset into a launched projectile yet, so it completes at once and spawns
// nothing.
struct GenericProjectileActionData final : IActionData {
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};
