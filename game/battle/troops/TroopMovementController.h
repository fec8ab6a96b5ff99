#pragma once
// Moves a unit: in combat it walks (or hops) toward its target and stops at
// melee distance, without a target it runs toward the opposing side, and
// after a win or loss every unit runs off. It keeps the unit in its side's
// walking band, spreads overlapping units of one side, runs the movement that
// knockbacks and skills impose, and holds the speed factors (freeze, stun,
// slow, star) and the movement blockers.
#include <optional>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/battle/troops/ValueMultiplierHelper.h"

class TroopController;
class TroopAnimationController;

class TroopMovementController : public engine::Behaviour {
 public:
  enum class MovementType { Walk = 0, Hop = 1 };

  TroopMovementController();

  bool CanKnockback = true;
  // Authored on the template.
  MovementType movementType = MovementType::Walk;
  float jumpHeight = 0.5f;
  float jumpDistancePerJump = 1;
  float delayBeforeJumpForAnimation = 0.25f;
  float delayPerJump = 0.25f;
  float jumpDuration = 0.3333333f;
  bool canBePushedByAllies = true;
  // The walking band (lowest y, highest y); the side sets it when the unit joins.
  engine::Vector2 YPositionClamp;

  ValueMultiplierHelper& SpeedMultipliers() { return _valueMultiplierHelper; }
  float MovementSpeed() const;
  float SpeedMultiplier() const { return speedMultiplier; }

  virtual void RunTowardsTarget(TroopController& targetEnemy, float multiplier);
  virtual void LockToBounds();

  engine::Tween SetMovementTween(engine::Vector3 targetPosition, float duration, std::optional<engine::Ease> ease,
                                 bool forceYPosition, bool sourceIsSelf);
  engine::Tween SetMovementJumpTween(engine::Vector3 targetPosition, float duration, float jumpPower,
                                     std::optional<engine::Ease> ease, int jumpAmount, bool forceYPosition,
                                     bool sourceIsSelf);
  void AddMovementBlocker(const void* blocker);
  void RemoveMovementBlocker(const void* blocker);
  bool IsBlocked() const { return !movementBlocker.empty(); }
  bool IsBlockedBy(const std::vector<std::string>& tags) const;
  engine::Vector3 GetTargetLead(float time) const;
  bool InInDistanceOffset() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Vector3 WalkGoal(const TroopController& target) const;
  // The frame's walking; true when the unit ran (closing in or idle running).
  bool MoveThisFrame();
  void IdleRun();
  void ResetFacing();
  void Face(bool left);
  void TryHopToPosition(engine::Vector3 position, float multiplier);
  void Push();
  engine::Tween Impose(engine::Tween tween, bool sourceIsSelf);

  TroopController* troopController = nullptr;
  TroopAnimationController* characterAnimationController = nullptr;
  std::vector<const void*> movementBlocker;
  engine::Tween jumpTween;
  engine::Tween _movementTween;
  std::optional<float> _movementTweenYStart;
  float delayJump = 0;
  float speedMultiplier = 1;
  ValueMultiplierHelper _valueMultiplierHelper{ValueMultiplierHelper::EvaluationType::Multiplicative};
  engine::Subscription speedChanged_;
  // Where the frame's pushing found this unit in its side's list (the frame, the index).
  struct PushSlot {
    int32_t frame = -1;
    uint32_t index = 0;
  } pushSlot_;
};
