#pragma once
// A kind's ranged settings, authored on its template.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"

struct RangedSkillData {
  int32_t NumberShotsPer = 1;
  bool SplitProjectiles = false;
  std::vector<const engine::Prefab*> ProjectilePrefabs;
  // Must hold at least as many as ProjectilePrefabs when SplitProjectiles is set.
  std::vector<const engine::Prefab*> ProjectilePrefabsEnemy;
  bool RandomProjectile = false;
  bool RandomTarget = false;
  float RandomWiggleX = 0;
  // Where shots appear; the troop's own position when unset.
  engine::Ref<engine::Transform> ProjectileSpawnTransform;
};
