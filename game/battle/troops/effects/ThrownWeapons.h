#pragma once
// A thrown weapon that damages every troop it sweeps through, each once per
// pass, with damage shrinking per hit down to a floor; it may drag the troops
// it hit and fly back to its thrower, hitting again on the way back. And a
// straight bullet that hits each enemy it passes once and ends at the lower
// edge of the field.
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/troops/ProjectileController.h"

class LaunchingAttacker final : public ProjectileController {
 public:
  static constexpr float SampleStep = 0.1f;  // world units between the tested points of a frame's path

  engine::Ref<engine::Transform> SendingTransform;
  bool faceTargetOnLaunch = false;  // turns to face its target along x at the throw
  bool zeroOutY = true;
  bool doUseMotionCurve = true;
  float damageMultiplierPerHit = 1;
  float minimumDamagePerHitMultiplierOfBase = 0;
  engine::Ref<engine::Transform> overrideTransform;  // the object that flies, when not the weapon itself
  bool pinEnemy = false;
  float distanceAttack = 4;
  float hitDistance = 1;
  bool returnToSender = false;
  float returnAcceleration = 4;
  bool doLimitDistance = true;
  float overshootDistance = 0;
  float returnSpeed = 4;

  void SetDamage(double damage, float critMultiplier) override;
  void SetDamageMultiplierPerHit(float value) { damageMultiplierPerHit = value; }
  void Attack(TroopController* target, bool targetsAllySide, float randomWiggleX, float knockBackOverride,
              engine::SeededRandom* random) override;
  void DoDamage(TroopController* troop);
  bool IsReturning() const { return isReturning; }

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void ResetFlight() override;
  engine::Transform& MovingTransform() override { return overrideTransform ? *overrideTransform : GetTransform(); }
  // A thrown weapon keeps the turn its throw gave it.
  void TurnAlongPath() override {}
  // The throw's tween ended: a returning weapon turns back.
  void FlightEnded() override;

 private:
  bool Sweeps(const TroopController& troop, engine::Vector2 from, engine::Vector2 to) const;

  // The authored settings a throw changes (the shooter's factor, the return's speed-up).
  float authoredDamageMultiplierPerHit_ = 1;
  float authoredReturnSpeed_ = 4;
  bool hasSide_ = false;
  bool isReturning = false;
  double minimumDamage = 0;
  engine::Vector3 returnPosition;
  engine::Vector2 lastPosition_;
  engine::Ref<TroopController> throwTarget_;
  std::vector<engine::Ref<TroopController>> hitHealthControllers;  // dragged along with a pinning weapon
  std::vector<TroopController*> side_;  // this frame's copy of the side swept, kept for the next
};

// Spells of gun gears are kinds of it that take their damage as they start.
class BulletController : public engine::Behaviour {
 public:
  engine::Vector3 Direction{1, 0, 0};
  float movementSpeed = 2;
  float deltaForImpact = 1;
  // Left where the bullet ends: its trail, and its impact, shown there.
  engine::Ref<engine::GameObject> trailRenderer;
  engine::Ref<engine::GameObject> impactObject;
  void SetAttackInformation(double d, float crit) {
    damage = d;
    critMultiplier = crit;
  }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  float killY = 0;
  double damage = 0;
  float critMultiplier = 1;
  // Instance ids of the enemies hit: a troop made after one died may take its address.
  std::set<int32_t> ignoreCharacters;
  std::vector<TroopController*> enemies_;  // this frame's copy of the enemy side, kept for the next
};
