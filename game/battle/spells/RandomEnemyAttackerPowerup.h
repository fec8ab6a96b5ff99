#pragma once
// A projectile spell launched at a random enemy: it takes its damage and a
// crit, waits `delay` seconds of real time and fires its projectile, which
// flies, hits and ends the spell by its own settings. With no enemy, or a
// target gone before the shot, it tries again 0.5 s of real time later
// (also while the game is paused), with a new target and a new crit; it
// leaves once a try finds the battle outside Combat.
//
// The kinds that only carry their own looks (acorn, arrow, pottery, rock,
// sharpened stick, shovel, shuriken, stone, undead arrow and eye,
// watermelon) are this class on their own templates.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/battle/spells/SpellRules.h"

class ProjectileController;
class SimpleDOTController;

class RandomEnemyAttackerPowerup : public engine::Behaviour, public SpellPower {
 public:
  static constexpr float RetryDelay = 0.5f;  // seconds of real time

  ItemNames ItemId = ItemNames::UNDEFINED;
  engine::Ref<ProjectileController> associatedProjectile;
  float delay = 0;  // real seconds between the choice of the target and the shot
  CombatComponent CombatData;
  double Damage = 0;
  engine::Ref<TroopController> targetEnemy;

 protected:
  // One try; kinds add to it and run on every retry too.
  void Start() override;
  TroopController* TryGetCharacter() const { return SpellRules::RandomEnemy(); }
  void TryDoAttack(TroopController* target, double damageValue, float critMultiplier);

 private:
  void Retry();
  engine::Tween pending_;
};

// The bone's projectile hits an area of the bone's impact width.
class SpellBoneController final : public RandomEnemyAttackerPowerup {
 protected:
  void Start() override;
};

// The boomerang's damage shrinks by its factor with every troop it sweeps.
class SpellBoomerangController final : public RandomEnemyAttackerPowerup {
 protected:
  void Start() override;
};

// Gives every burn its projectile leaves on a hit the rate, length and tick
// of `dotItem`, the spell's damage as base and `dotId` (no stacking): the
// torch burns by its own item, the flaming arrow by GearFlamingArrow.
class SpellBurningProjectileController final : public RandomEnemyAttackerPowerup {
 public:
  ItemNames dotItem = ItemNames::UNDEFINED;  // UNDEFINED: the spell's own item
  std::string dotId;
  DOTComponent _dot;

 protected:
  void Start() override;

 private:
  engine::Subscription dotSpawned_;
  bool listening_ = false;  // retries run Start again
};

// The kunai sets off along `startingDirection` (once, over at most 0.2 s)
// and keeps turning its up axis toward its target.
class SpellKunaiController final : public RandomEnemyAttackerPowerup {
 public:
  engine::Vector3 startingDirection;
  bool didStart = false;

 protected:
  void Start() override;
  void LateUpdate() override;
};

// Points its up axis along its motion (damped by `lookDamping` per second
// when positive), at `orientationTarget` or itself.
class SpellVolcanoController final : public RandomEnemyAttackerPowerup {
 public:
  engine::Ref<engine::Transform> orientationTarget;
  float minSpeedForUpdate = 0.001f;
  float lookDamping = 0;
  engine::Vector3 lastPos;
  engine::Vector3 lastNonZeroDir{0, 1, 0};

 protected:
  void Start() override;
  void LateUpdate() override;
};
