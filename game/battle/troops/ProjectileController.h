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
//
// A hit leaves parts of the projectile behind where it landed (its impact
// sound, its trails, objects authored to stay): each ends on its own, and
// goes back into its projectile when that projectile flies again, or at its
// end when the projectile is still there, so a pooled projectile stays whole.
#include <vector>

#include "engine/anim/AnimationCurve.h"

#include "engine/core/InlineFunction.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/event/Event.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"

class AudioSourceVariable;
class ScriptableTroop;
class TroopController;
class SimpleDOTController;

class ProjectileController : public engine::Behaviour {
 public:
  enum class MovementType { Jump = 0, Move = 1 };
  enum class FaceForwardDirection { Right = 0, Up = 1 };  // the local axis that points along the path
  static constexpr float MissDistance = 1.0f;  // a replacement target further than this along x is missed
  static constexpr float ImpactSoundLife = 3;   // seconds an impact sound is left to play
  // The tag of the particle systems that end with their projectile instead of fading out where it hit.
  static constexpr const char* DestroyWithProjectileTag = "DestroyWithProjectile";

  engine::Event<TroopController*> OnProjectileHit;
  // Raised with each damage-over-time copy an on-hit template made, before it
  // joins the hit troop: a listener may give it settings of its own.
  engine::Event<SimpleDOTController*> OnDOTSpawned;

  // Authored on the template.
  engine::AnimationCurve motionCurve;              // the flight's ease; no keys: linear
  engine::Ref<AudioSourceVariable> impactSource;  // a child, left behind playing at the hit
  engine::Ref<AudioSourceVariable> launchSource;  // plays as a shot sets off
  MovementType thisMovementType = MovementType::Jump;
  float jumpHeight = 0.5f;
  float additionalYOffsetFromEnemy = 0.5f;
  bool speedBasedMotion = false;
  float tweenMotionTime = 0.5f;
  bool faceForwardOnPath = false;  // turns along its path while it flies
  bool destroyOnEnemyHit = true;
  std::vector<engine::Ref<engine::GameObject>> objectsToEnableOnHit;  // shown at a hit the projectile survives
  std::vector<engine::Ref<engine::GameObject>> deparentOnEnemyHit;    // shown and left behind at a hit that ends it
  std::vector<const engine::Prefab*> objectsToSpawnAndTryApplyToHitEnemy;
  FaceForwardDirection faceForwardDirection = FaceForwardDirection::Right;
  bool isAOE = false;
  float aoeRange = 0;
  const engine::Prefab* aoePrefab = nullptr;  // the area effect shown where an area hit lands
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
  // The same flight without a side or damage: at arrival the projectile
  // ends as a hit would end it (OnHit), then `onHit` hears of the target.
  virtual void Launch(TroopController* target, float randomWiggleX, HitListener onHit, engine::SeededRandom* random);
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
  // The looks of the end of a Launch flight: trails, impact sound, the end
  // (or survival) of the projectile, its area effect.
  virtual void OnHit();
  // Turns the projectile along its path, after each step of its flight: the
  // flight's tween runs after the late update, which would show each turn a
  // frame late.
  virtual void TurnAlongPath();
  // The object a flight moves: the projectile's own.
  virtual engine::Transform& MovingTransform() { return GetTransform(); }
  // Where a flight at the target lands: its aim point raised, inside the enemy band, wiggled.
  engine::Vector3 AimAt(TroopController* target, float randomWiggleX, engine::SeededRandom* random) const;

  bool isMoving = false;
  double damage = 0;
  float critMultiplier = 1;
  bool targetsAllySide_ = false;

 private:
  // The authored settings a flight may change (a knockback override, an area
  // size, the facing a surviving hit stops).
  struct Authored {
    float knockBack = 0;
    bool doKnockback = false;
    float aoeRange = 0;
    bool faceForwardOnPath = false;
  };
  // The path of a flight, kept here so its tween's callbacks capture only the projectile.
  struct Path {
    engine::Vector3 start, destination;
    float height = 0;
    engine::Ref<TroopController> homing;
    engine::Vector3 launchPoint;  // the target's aim point at launch
    engine::Vector3 offset;       // the target's displacement since launch, kept once it is gone
    engine::Vector3 lastPosition;  // the last step's position, moved with the target: the facing is relative to it
  };
  // A part left behind where the projectile hit, and where it sat in the projectile.
  struct LeftPart {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Transform> parent;
    engine::Vector3 localPosition, localEulerAngles;
    bool replay = false;  // a trail that plays again when the projectile flies again
    engine::Tween back;   // the call that takes it back at the end of its life
  };
  void Arrive();
  // Trails stop emitting and are left to fade where the projectile is.
  void LeaveTrails();
  // The impact sound, while the projectile holds it, is left behind playing.
  void PlayImpact();
  // Ends the flight's looks at a hit: parts left behind when it ends, shown when it survives.
  void EndOrSurviveHit();
  void ShowAreaEffect();
  // Detaches `part` where it is; after `lifetime` seconds (never when
  // negative) it goes back into the projectile, or is destroyed when the
  // projectile is gone.
  void LeaveBehind(engine::GameObject& part, float lifetime, bool replay = false);
  void TakeBack(const engine::GameObject& part);
  void TakeBack(LeftPart& left);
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
  HitListener launchHit_;  // set for a Launch flight
  bool launched_ = false;
  std::vector<engine::Ref<engine::ParticleSystem>> trails_;  // the template's, found once
  std::vector<LeftPart> leftBehind_;
  std::vector<TroopController*> area_;
};

// A projectile that lands as a troop of its shooter's side (at the shooter's
// power) instead of hitting anyone.
class TroopSpawnProjectileController final : public ProjectileController {
 public:
  const ScriptableTroop* troopSpawn = nullptr;  // authored: the troop it becomes

  void Initialize(const TroopController& source, double power);
  void ExecuteAttack(TroopController* targetEnemy) override;

 private:
  double _power = 0;
  bool _isAlly = false;
};
