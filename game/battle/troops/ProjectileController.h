#pragma once
// An older-style projectile: launched at a troop, it flies there on a tween
// (a straight move or an arc), follows the troop if it moves, and on arrival
// damages it (or every troop of an area), knocks back, freezes, attaches
// on-hit effects and ends.
//
// Shooters take projectiles from the scene's pools (Spawn), and an ended
// projectile goes back to its pool (Release), so a volley allocates nothing
// once the pool holds enough. A reused projectile starts every flight as its
// template made it: each activation puts back the authored settings a flight
// may change and clears everything the last flight left (ResetFlight).
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/event/Event.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"

class TroopController;
class SimpleDOTController;

class ProjectileController : public engine::Behaviour {
 public:
  enum class MovementType { Jump = 0, Move = 1 };
  static constexpr float MissDistance = 1.0f;  // a replacement target further than this along x is missed

  engine::Event<TroopController*> OnProjectileHit;
  engine::Event<SimpleDOTController*> OnDOTSpawned;

  // Authored on the template.
  MovementType thisMovementType = MovementType::Jump;
  float jumpHeight = 0.5f;
  float additionalYOffsetFromEnemy = 0.5f;
  bool speedBasedMotion = false;
  float tweenMotionTime = 0.5f;
  bool destroyOnEnemyHit = true;
  std::vector<const engine::Prefab*> objectsToSpawnAndTryApplyToHitEnemy;
  bool isAOE = false;
  float aoeRange = 0;
  bool splitDamage = false;
  float totalDamageMultiplierIfSplit = 1;
  int32_t maxTargetsInAOE = 3;
  bool doKnockback = false;
  float knockBack = 0;
  float _freezeDuration = 0;

  using HitListener = engine::InlineFunction<void(TroopController*)>;

  // A projectile of `prefab` at `position`, from the scene's pools (a new one
  // when the scene has none); null when the template holds no projectile.
  static ProjectileController* Spawn(const engine::Prefab& prefab, engine::Vector3 position);
  // Ends the projectile: its flight stops and it goes back to its pool (or is
  // destroyed when no pool made it).
  void Release();
  // True once the projectile ended (released or destroyed).
  bool Ended() const;

  virtual void SetDamage(double damage, float critMultiplier);
  void SetAOE(float size) { aoeRange = size * 0.5f; }
  // Launches at a troop of the side `targetsAllySide`; a knockback override
  // other than -1 replaces the authored knockback. The wiggle draws from `random`.
  virtual void Attack(TroopController* target, bool targetsAllySide, float randomWiggleX, float knockBackOverride,
                      engine::SeededRandom* random);
  virtual void ExecuteAttack(TroopController* targetEnemy);
  void TrySpawnOnHitEffects(TroopController* troop);
  // The shooter's listener of this flight's hit, called after OnProjectileHit.
  // One per flight: the next launch of a pooled projectile forgets it.
  void SetShooterListener(HitListener listener) { shooterListener_ = std::move(listener); }
  bool IsMoving() const { return isMoving; }
  double Damage() const { return damage; }

 protected:
  void Awake() override;
  void OnEnable() override { ResetFlight(); }
  void LateUpdate() override {}
  void OnDestroy() override;
  // Back to the template's settings with no flight: run at every activation.
  virtual void ResetFlight();
  // The flight toward `destination` (an arc or a straight move), homing on `target`.
  void Fly(TroopController* target, engine::Vector3 destination);
  // The end of the flight's tween: a launched projectile arrives at its target.
  virtual void FlightEnded() { Arrive(); }
  // Where a flight at the target lands: its aim point raised, inside the enemy band, wiggled.
  engine::Vector3 AimAt(TroopController* target, float randomWiggleX, engine::SeededRandom* random) const;

  bool isMoving = false;
  double damage = 0;
  float critMultiplier = 1;
  bool targetsAllySide_ = false;

 private:
  // The authored settings a flight may change (a knockback override, an area size).
  struct Authored {
    float knockBack = 0;
    bool doKnockback = false;
    float aoeRange = 0;
  };
  // The path of a flight, kept here so its tween's callbacks capture only the projectile.
  struct Path {
    engine::Vector3 start, destination;
    float height = 0;
    engine::Ref<TroopController> homing;
    engine::Vector3 launchPoint;  // the target's aim point at launch
    engine::Vector3 offset;       // the target's displacement since launch, kept once it is gone
  };
  void Arrive();
  // The damage, knockback, freeze and on-hit effects of a hit.
  void ApplyHit(TroopController* target);
  void MoveAlong(float t);
  // The troops an area hit damages, in a list the projectile keeps for its next hit.
  const std::vector<TroopController*>& AreaTroops();

  Authored authored_;
  engine::Ref<TroopController> target_;
  engine::Tween flight_;
  Path path_;
  HitListener shooterListener_;
  std::vector<TroopController*> area_;
};
