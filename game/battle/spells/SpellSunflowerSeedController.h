#pragma once
// A sunflower seed: it fans out from where it appears (each seed of the
// battle at the next angle), waits for an enemy, and shoots its projectile
// at it. A seed that finds no enemy for 5 s goes; any change of the battle
// state takes it away.
//
// The fan's angle is kept for the battle and starts at 0 in every battle, so
// a battle does not depend on the battles before it in the process.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/battle/spells/SpellRules.h"

class ProjectileController;

class SpellSunflowerSeedController final : public engine::Behaviour, public SpellPower {
 public:
  static constexpr float GiveUpAfter = 5;      // seconds without a target
  static constexpr float RecheckEvery = 0.2f;  // seconds between searches for a target

  float offsetRadius = 1.5f;
  float radianAdditionPerSeed = 0.314f;
  engine::Vector2 delayRandomRange{0.1f, 0.4f};       // seconds before the shot, once it has a target
  engine::Vector2 delayRandomRangeStart{0.0f, 0.2f};  // seconds before it fans out
  engine::AnimationCurve startingMotionCurve;
  float motionTime = 0.4f;
  engine::Ref<ProjectileController> associatedProjectile;
  engine::Ref<TroopController> targetEnemy;
  bool hasShot = false;
  float delayDestroy = 0;
  float delayRecheck = 0;

  // The angle, in radians, at which the battle's next seed fans out.
  static float RadianCurrent();
  // A new battle's fan starts at 0.
  static void ResetFan();

 protected:
  void Start() override;
  void Update() override;

 private:
  void FanOut();
  void Shoot();

  bool awaitingTarget_ = false;
  SpellRules::StateWatch watch_;
};
