#pragma once
// Spells that travel along the ground toward the enemies (who come from the
// right, so toward +x): the TNT and the explosive barrel explode on the
// front-most alive enemy (or at the view's right edge), the rolling rock
// crushes every enemy of its strip once until it leaves the view, and the
// launchers throw a rolling rock or a bowling ball onto the field.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/battle/spells/SpellRules.h"

class AudioSourceVariable;

class SpellTNTController : public engine::Behaviour, public SpellPower {
 public:
  float movementSpeed = 1;  // world units per second
  float areaOfEffect = 2.5f;
  const engine::Prefab* explosionObject = nullptr;
  engine::Ref<TroopController> _targetEnemy;
  bool _hasExploded = false;
  float _rightBoundTarget = 0;

 protected:
  void Start() override;
  void Update() override;
  void FindTarget();
  void Explode();
  // What the kinds differ in.
  virtual ItemNames Item() const { return ItemNames::GearTNT; }
  virtual void TakeFigures();
  virtual float ExplosionHalfWidth() const { return areaOfEffect; }

  SpellRules::StateWatch watch_;
};

// The TNT's run at its template's speed, blind to the battle state, its
// area read when it explodes.
class SpellExplosiveBarrelController final : public SpellTNTController {
 protected:
  ItemNames Item() const override { return ItemNames::GearExplosiveBarrel; }
  void TakeFigures() override {}
  float ExplosionHalfWidth() const override;
};

class SpellRollingRockController final : public engine::Behaviour, public SpellPower {
 public:
  float movementSpeed = 3.5f;
  float halfWidth = 2;
  float timeBetweenTicks = 0.5f;
  engine::Ref<AudioSourceVariable> hitSound;
  float _rightBoundTarget = 0;
  float tickTimer = 0;
  std::vector<engine::Ref<TroopController>> enemyControllers;  // hit already
  RollingRockComponent _data;
  CombatComponent _combat;
  double _damage = 0;

  // Also the strike of its animation.
  void ApplyBaseDamage();

 protected:
  void Start() override;
  void Update() override;
};

// Throws `spawnPrefab` in one jump onto the field at y -1.5 and leaves it
// there with its own power.
class LaunchedBall : public engine::Behaviour, public SpellPower {
 public:
  static constexpr float LandingY = -1.5f;
  engine::AnimationCurve motionCurve;
  bool speedBasedMotion = false;
  float tweenMotionTime = 0.5f;  // seconds, or units per second when speed-based
  float jumpHeight = 1;
  const engine::Prefab* spawnPrefab = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;
  // The landing x from the main camera's.
  virtual float LandingX(float cameraX) const = 0;
};

// Lands 3.5 behind the middle of the view.
class LaunchedRollingRock final : public LaunchedBall {
 protected:
  float LandingX(float cameraX) const override { return cameraX - 3.5f; }
};

// Lands anywhere within 2 of the middle of the view.
class LaunchedBowlingBall final : public LaunchedBall {
 protected:
  float LandingX(float cameraX) const override { return SpellRules::Range(cameraX - 2, cameraX + 2); }
};
