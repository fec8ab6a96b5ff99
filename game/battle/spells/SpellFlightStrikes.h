#pragma once
// Spells that fly to an enemy along tweens and strike on arrival: the
// grenade (two bounces on the front-most alive enemy's spot), the missile
// (a turn and swell of 1 s, then a dive on where that enemy will be) and the
// flying axe (two strikes on two random enemies, the same one when it is
// alone). They leave at once when there is no enemy to fly at. And the gun
// gears' bullets, which fly straight along their turn.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "game/battle/spells/SpellRules.h"
#include "game/battle/troops/effects/ThrownWeapons.h"

class AudioSourceVariable;

class SpellGrenadeController final : public engine::Behaviour, public SpellPower {
 public:
  const engine::Prefab* explosionObject = nullptr;
  float areaOfEffect = 2.5f;
  engine::Ref<AudioSourceVariable> groundImpactSource;
  engine::AnimationCurve firstCurve, secondCurve;
  float firstTime = 2, firstJumpHeight = 2;
  float secondTime = 2, secondJumpHeight = 2;

  void Explode();

 protected:
  void Start() override;
  void OnDestroy() override;
};

class SpellMissileController final : public engine::Behaviour, public SpellPower {
 public:
  static constexpr float TurnTime = 1;  // seconds of the turn and swell before the dive
  float areaOfEffectRange = 2.5f;
  float movementSpeed = 1;  // seconds of the dive
  float rotationZ = 0;      // degrees added to the turn toward the aim point
  float scalerAdder = 0.25f;
  const engine::Prefab* explosionObject = nullptr;
  engine::AnimationCurve motionCurve, rotationCurve;

  void Explode();

 protected:
  void Start() override;
  void OnDestroy() override;
};

class SpellFlyingAxeAttackController final : public engine::Behaviour, public SpellPower {
 public:
  engine::AnimationCurve firstMotionCurve, secondMotionCurve;
  float firstMotionTime = 0.5f;
  float secondMotionHeight = 2;
  float secondMotionTime = 0.5f;
  const engine::Prefab* groundImpactPrefab = nullptr;  // carries the ground area of a strike
  engine::Tween motionTween;

  // A random enemy other than `tryExclude` when there is one, else any; null when there is none.
  static TroopController* FindRandomEnemy(const TroopController* tryExclude);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void GroundImpact(engine::Vector3 point);
  void SecondFlight(const TroopController* struck);

  SpellRules::StateWatch watch_;
};

// A gun gear's bullet (the shotgun's, the UZI's): it flies along its own turn
// and hits each enemy it passes once, at its gear's damage with one crit.
class SpellGunBulletController final : public BulletController, public SpellPower {
 public:
  ItemNames item = ItemNames::GearUZI;

 protected:
  void Start() override;
};
