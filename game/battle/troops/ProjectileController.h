#pragma once
// An older-style projectile: launched at a troop, it flies there on a tween
// (a straight move or an arc), follows the troop if it moves, and on arrival
// damages it (or every troop of an area), knocks back, freezes, attaches
// on-hit effects and destroys itself.
#include <functional>
#include <vector>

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

  virtual void SetDamage(double damage, float critMultiplier);
  void SetAOE(float size) { aoeRange = size * 0.5f; }
  // Launches at a troop of the side `targetsAllySide`; a knockback override
  // other than -1 replaces the authored knockback. The wiggle draws from `random`.
  virtual void Attack(TroopController* target, bool targetsAllySide, float randomWiggleX, float knockBackOverride,
                      engine::SeededRandom* random);
  virtual void ExecuteAttack(TroopController* targetEnemy);
  void TrySpawnOnHitEffects(TroopController* troop);
  // Keeps a listener of the hit for the projectile's life.
  void AddHitListener(std::function<void(TroopController*)> listener);
  bool IsMoving() const { return isMoving; }
  double Damage() const { return damage; }

 protected:
  void LateUpdate() override {}
  void OnDestroy() override;
  // The flight toward `destination` (an arc or a straight move); `arrive` runs at its end.
  void Fly(TroopController* target, engine::Vector3 destination, std::function<void()> arrive);
  // Where a flight at the target lands: its point raised, inside the enemy band, wiggled.
  engine::Vector3 AimAt(TroopController* target, float randomWiggleX, engine::SeededRandom* random) const;
  virtual void OnThrowEnded() {}

  bool isMoving = false;
  double damage = 0;
  float critMultiplier = 1;
  bool targetsAllySide_ = false;

 private:
  void Arrive();
  std::vector<TroopController*> AreaTroops() const;

  engine::Ref<TroopController> target_;
  engine::Tween flight_;
  std::vector<engine::Subscription> listeners_;
};
