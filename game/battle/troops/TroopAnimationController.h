#pragma once
// Wraps a unit's animator: parameter setters, the hit and heal triggers, the
// two attack events its attack clip fires ("AttackAnimationHit" on the hit
// frame, "AttackAnimationCompleted" at its end), and the animation speed,
// which is the smallest of its speed factors (a freeze puts 0 and stops
// attacks with it).
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/troops/ValueMultiplierHelper.h"

class TroopAnimationController : public engine::Behaviour, public engine::IAnimationEventReceiver {
 public:
  TroopAnimationController();

  engine::Event<> OnAttackAnimationHit;
  engine::Event<> OnAttackAnimationCompleted;

  ValueMultiplierHelper& SpeedMultipliers() { return _valueMultiplierHelper; }
  engine::Animator* Animator() const { return animator; }
  void SetAnimator(engine::Animator* a) { animator = a; }

  void SetInteger(int32_t hash, int32_t value);
  void SetBool(int32_t hash, bool value);
  void SetTrigger(int32_t hash);
  void ResetTrigger(const std::string& name);
  void Hit();
  void Heal();
  void AttackAnimationHit() { OnAttackAnimationHit.Invoke(); }
  void AttackAnimationCompleted() { OnAttackAnimationCompleted.Invoke(); }

  void OnAnimationEvent(const engine::AnimationEvent& event) override;

 protected:
  void Awake() override;
  // A skill waiting for the end of an attack is released.
  void OnDisable() override { OnAttackAnimationCompleted.Invoke(); }

 private:
  ValueMultiplierHelper _valueMultiplierHelper{ValueMultiplierHelper::EvaluationType::Min};
  engine::Subscription speedChanged_;
  engine::Animator* animator = nullptr;
};
