#pragma once
// The standard attack loop: ready once the delay since the last attack start
// has passed and the target is in range; the attack clip's hit event applies
// the hit and its completion event ends the attack. The troop stands still
// (a movement blocker) while its target stays in range.
//
// Damage is the troop's DAMAGE stat when the skill is built (the skill-tree
// bonus is already part of that stat), times the per-source factors of
// PowerMultiplierHelper, times the scale that beast mode and stars set.
#include <cstdint>
#include <functional>

#include "engine/event/Event.h"
#include "game/battle/skills/Skill.h"
#include "game/battle/troops/ValueMultiplierHelper.h"

class TroopAnimationController;
class TroopMovementController;

class BasicSkill : public Tallowmere::Gameplay::Skills::Skill,
                   public ISkillCleaveModificationReceiver,
                   public ISkillKnockbackModificationReceiver,
                   public ISkillCritChanceModificationReceiver,
                   public ISkillDamageModificationReceiver {
 public:
  static constexpr float BlockerCheckInterval = 0.1f;  // seconds between range re-tests after a release

  BasicSkill(TroopController& troop, double power);
  ~BasicSkill() override;

  SkillExecution GetSkillExecution() override;
  void Update() override;
  void Cancel() override;

  void SetCleaveRangeValue(float value) override { _cleaveRange = value; }
  void SetCleaveNumber(int value) override { _cleaveNumber = value; }
  void IncrementCleaveValue(float value) override { _cleaveRange += value; }
  float CleaveRange() const override { return _cleaveRange; }
  int CleaveNumber() const override { return _cleaveNumber; }
  void SetKnockbackValue(float value) override { _knockbackValue = value; }
  void IncrementKnockbackValue(float value) override { _knockbackValue += value; }
  float KnockbackValue() const { return _knockbackValue; }
  void SetCritChance01(float value) override { _critChance01 = value; }
  // Refuses scales that are not finite or not above 0: a unit must never be
  // left hitting for NaN, or for nothing with no way back.
  void ScaleDamage(double multiplier) override;
  void IncrementDamage(double amount) override { _damagePerHit += amount; }
  void SetDamage(double amount) override { _damagePerHit = amount; }

  virtual int32_t AttackHash() const { return _attackHash; }
  virtual bool IsInAttackRange(bool useAdditionalPadding) const;
  virtual void StartAnimation();
  virtual void OnHit();
  virtual void OnComplete();
  virtual bool ExecutionCondition(TroopController* troop);

  double GetDamagePerHit() const { return _damagePerHit * PowerMultiplierHelper.Multiplier(); }
  void SetDelayBetweenAttacks(float v) { _currentDelayBetweenAttacks = v; }
  float GetDelayBetweenAttacks() const { return _currentDelayBetweenAttacks; }
  bool IsExecuting() const { return _isExecuting; }
  double LastAttackTime() const { return _lastAttackTime; }

  ValueMultiplierHelper PowerMultiplierHelper{ValueMultiplierHelper::EvaluationType::Multiplicative};

 protected:
  void HandleAnimationEvents(std::function<void()> onHit, std::function<void()> onComplete);
  void RemoveBlocker();

  TroopAnimationController* _animationController = nullptr;
  int32_t _attackHash;
  TroopMovementController* _movementController = nullptr;
  TroopController& _troopController;
  float _blockerCheck = BlockerCheckInterval;
  int32_t _cleaveNumber = 0;
  float _cleaveRange = 0;
  float _critChance01 = 0;
  float _currentDelayBetweenAttacks = 0;
  float _knockbackValue = 0;
  double _lastAttackTime = 0;  // game seconds
  std::function<void()> _currentOnHit;
  std::function<void()> _currentOnComplete;

 private:
  double _damagePerHit = 0;
  bool _isExecuting = false;
  engine::Subscription hitSubscription_;
  engine::Subscription completeSubscription_;
};

// True when the gap between the two bodies' centres is at most both widths plus range.
namespace SkillHelper {
bool IsInRange(const TroopController& source, const TroopController& target, float range);
}
