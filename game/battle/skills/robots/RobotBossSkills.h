#pragma once
// The robot bosses' specials, each armed by health thresholds: the second
// robot's stomp (its own stronger, wider swing, then an exhausted pause) and
// the third robot's force field (a dash while a field grows from 0 to its
// size and strikes each opponent it reaches once), next to its missile
// barrage that never runs out.
#include <functional>
#include <optional>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/skills/BasicMeleeSkill.h"
#include "game/battle/skills/BasicRangedSkill.h"
#include "game/battle/skills/HealthThresholdTrigger.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/items/balancing/SkillComponents.h"

class MegaStompRobotBossTwoSkill : public BasicMeleeSkill {
 public:
  MegaStompRobotBossTwoSkill(TroopController& troop, double power, const MegaStompComponent& data);

  void Cancel() override;
  int32_t AttackHash() const override;
  // Any target enemy starts the stomp; its cleave reaches the whole of the target's side.
  bool IsInAttackRange(bool useAdditionalPadding) const override;
  void StartAnimation() override;
  void OnComplete() override;
  bool ExecutionCondition(TroopController* troop) override;

 private:
  engine::Task<> ExecuteExhaust(std::function<void()> completion);

  MegaStompComponent _data;
  HealthThresholdTrigger _trigger;
  bool _exhausting = false;
  std::optional<engine::Coroutine> _exhaust;
};

class ForceFieldSkill : public Tallowmere::Gameplay::Skills::Skill {
 public:
  static constexpr float ANIMATION_EXPAND_DURATION = 0.3f;  // seconds: the field's clip at speed 1
  static constexpr float ANIMATION_SIZE = 5;                // world units the clip shows at scale 1
  static constexpr const char* FieldClip = "ForceField";    // the clip its trigger plays

  ForceFieldSkill(TroopController& troop, const ForceFieldComponent& data, engine::Transform* animationAnchor);

  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;

 private:
  void StartAnimation();
  engine::Task<> ApplyForceFieldCoroutine();
  void OnAnimationCompleted();

  ForceFieldComponent _data;
  engine::Ref<engine::Transform> _animationAnchor;
  HealthThresholdTrigger _trigger;
  std::function<void()> _onExecutionComplete;
  ClipEventWait _completed;
};

// The robot's missiles: the ranged attack with a budget that never runs out.
class MissileBarrageSkill : public BasicRangedSkill {
 public:
  MissileBarrageSkill(TroopController& troop, double power, RangedSkillData data);
};
