#pragma once
// Spells that fly onto one random enemy and strike it through an animation:
// the sword (and its golden pick kind, which also pays coins), the knife,
// the scythe, the savage bite, the claw's slashes and the shooting targeter;
// and the pick-axe, which mines a stone gear of the board instead when one
// has hits left.
// The animation's events stand in as delays from the moment the strike
// begins: the cut (`OnSlice`, `OnBite`) and the end (`AnimationCompleted`).
#include <vector>

#include "engine/core/Object.h"
#include "game/battle/spells/SpellRules.h"

class GearStoneController;
class GroundAOEEffect;

class SpellSwordController : public engine::Behaviour, public SpellPower {
 public:
  engine::Ref<TroopController> targetEnemy;
  float currentLerp01 = 0;
  bool isSlicing = false;
  float sliceAt = 0.2f;          // seconds from the "Slice" trigger to the cut
  float animationLength = 0.5f;  // seconds from the trigger to the animation's end

  // The cut: one hit on the target, when it still exists.
  virtual void OnSlice();
  void AnimationCompleted() { engine::Object::Destroy(&GetGameObject()); }

 protected:
  void Start() override;
  // Closes a fraction of the gap each frame (on the target after 1 s), retargets a
  // lost target, and cuts once there (or when past 0.8 of the way with no enemy left).
  void LateUpdate() override;
  virtual ItemNames Item() const { return ItemNames::GearSword; }
  void HitTarget(double damage, float crit);

 private:
  void BeginCut();
  SpellRules::StateWatch watch_;
};

class SpellKnifeController final : public SpellSwordController {
 protected:
  ItemNames Item() const override { return ItemNames::GearKnife; }
};

// The sword's cut at the sword's damage, then its own, then its coins.
class SpellGoldenPickController final : public SpellSwordController {
 public:
  int32_t _coinPayout = 0;
  void OnSlice() override;

 protected:
  void Start() override;
};

// Its damage is fixed when it appears; each cut draws its own crit.
class SpellScytheController final : public SpellSwordController {
 public:
  engine::Ref<GroundAOEEffect> attackEffector;
  double _damage = 0;
  CombatComponent _combat;
  void OnSlice() override;

 protected:
  void Start() override;
};

// Sits on its enemy and bites once, knocking it back; it never retargets.
class SpellSavageBiteController final : public engine::Behaviour, public SpellPower {
 public:
  static constexpr float Knockback = 1.5f;
  float currentLerp01 = 1;
  engine::Ref<TroopController> targetEnemy;
  float biteAt = 0.3f;
  float animationLength = 0.6f;

  void OnBite();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  SpellRules::StateWatch watch_;
};

// Slashes its enemy a drawn number of times over 3 s, the last two of the
// most it could have drawn doubling their damage, and goes 3 s after the last.
class SpellTheClawAttackController final : public engine::Behaviour, public SpellPower {
 public:
  float delayBetweenAttacks = 0.5f;
  float delayDestroy = 2;
  engine::Ref<TroopController> targetEnemy;
  float slashDelay = 0;
  int32_t slashesRemaining = 0;
  int32_t slashOn = 0;
  int32_t _maxSwipe = 0;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Slash();
};

// Glides onto a random enemy, locks on and fires once after its delay; it
// stays until the battle leaves Combat.
class SpellShootingTargeterController final : public engine::Behaviour, public SpellPower {
 public:
  float shootDelay = 0;
  engine::Ref<TroopController> targetEnemy;
  engine::Ref<engine::Transform> targetPoint;
  float currentLerp = 0;
  bool hasShot = false;
  bool isLocked = false;
  TargetingComponent _data;
  double _damage = 0;
  CombatComponent _combat;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  SpellRules::StateWatch watch_;
};

// Mines the first stone gear of the board with hits left; with none it hands
// over to the sword of its own template, which then cuts as a sword spell.
class SpellPickAxeController final : public engine::Behaviour {
 public:
  engine::Ref<SpellSwordController> sliceController;
  engine::Vector2 offset{0, 0.5f};
  float currentLerp = 0;
  engine::Vector3 startingPosition;
  engine::Ref<GearStoneController> targetMineGear;
  bool isMining = false;
  float sliceAt = 0.2f;
  float animationLength = 0.5f;

  // The hit of the swing: one pick-axe hit on the stone.
  void OnSlice();

 protected:
  void Awake() override;
  void LateUpdate() override;
};
