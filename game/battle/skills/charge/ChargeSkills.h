#pragma once
// Closing the distance when the melee swing cannot reach: the Minotaur
// charges the nearest enemy between a minimum and a maximum distance and
// gores it on arrival; the Samurai dashes through the enemy line to just
// beyond the furthest enemy, cutting everyone it passes once.
#include <functional>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/battle/skills/Skill.h"
#include "game/items/balancing/BalancingComponents.h"

class SkillCharge final : public Tallowmere::Gameplay::Skills::Skill {
 public:
  static constexpr float MAX_TRAVEL_DISTANCE_FOR_SPEED_CALCUL = 6;  // world units
  static constexpr float BASE_ARRIVAL_THESHOLD_DISTANCE = 0.1f;     // world units
  static constexpr float CritChance = 0.1f;
  SkillCharge(TroopController& troop, MinotaurComponent data);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void Cancel() override;
  bool IsExecuting() const { return _isExecuting; }
  // The nearest enemy ahead, as the charge measures it.
  TroopController* Nearest() const;

 private:
  bool ExecutionCondition();
  engine::Task<> ExecuteCharge(std::function<void()> onComplete);
  engine::Task<> PerformCharge(engine::Ref<TroopController> target);
  void Restore();

  MinotaurComponent _data;
  int32_t _specialAttackHash;
  engine::Coroutine _chargeCoroutine;
  bool _isExecuting = false;
};

class SkillSamuraiDash final : public Tallowmere::Gameplay::Skills::Skill {
 public:
  static constexpr float CheckInterval = 0.1f;  // game seconds between sweeps
  static constexpr float SweepStep = 0.1f;      // world units
  static constexpr float Reach = 1;             // world units either side of a sweep point
  SkillSamuraiDash(TroopController& troop, SamuraiComponent data, engine::AnimationCurve motionCurve);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void Update() override;
  void Cancel() override;
  float Cooldown() const { return _dashAttackCooldown; }
  // Half a unit beyond the furthest enemy, kept half a unit inside the kill line.
  static float GoalX(float samuraiX, float furthestX, bool isAlly, float killPositionX);
  // Whether any point of the path walked so far, in steps of SweepStep,
  // comes within Reach of `troop` (a structure from its damage origin).
  bool IsInRange(const TroopController& troop) const;
  void SetPathStart(engine::Vector2 start) { _lastPosition = start; }

 private:
  bool ExecutionCondition();
  void UpdateAttack();
  void Finish();
  void Restore();

  SamuraiComponent _data;
  engine::AnimationCurve _motionCurve;
  float _dashAttackCooldown;
  double _lastCheckTimeForActive = 0;
  engine::Vector2 _lastPosition;
  std::vector<engine::Ref<TroopController>> _hitEnemies;
  engine::Tween _dashTween;
  bool _isExecuting = false;
  std::function<void()> _onComplete;
};
