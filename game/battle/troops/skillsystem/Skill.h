#pragma once
// A data-driven skill: a cooldown, a condition, a targeting and a list of
// actions that are built fresh for every execution and run as one sequence on
// the sequence service. Its end (finished, failed or cancelled) is reported
// exactly once per execution and stamps the cooldown.
#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "game/battle/troops/skillsystem/conditions/Conditions.h"
#include "game/battle/troops/skillsystem/parameters/Parameters.h"
#include "game/battle/troops/skillsystem/targeting/Targetings.h"

class ActionSequenceRunner;

struct SkillData {
  std::string Name;
  const FloatParameter* Cooldown = nullptr;
  // Which balancing value of the troop fills which parameter, in file order.
  std::vector<std::pair<std::string, const AParameter*>> ConfigParameters;
  ConditionDataPtr Condition;
  TargetingPtr Targeting;
  ActionDataList Actions;
};
using SkillDataPtr = std::shared_ptr<const SkillData>;

struct SkillReferences {
  std::string Name;  // the troop definition's, for messages
  IStatHolder* StatHolder = nullptr;
  IActionSource* ActionSource = nullptr;
  IActionSourceView* ActionSourceView = nullptr;
  ITargetingSource* TargetingSource = nullptr;
  std::optional<engine::Ref<engine::GameObject>> Owner;
  bool operator==(const SkillReferences&) const = default;
  ActionReferences Actions() const {
    return {ActionSource, ActionSourceView, StatHolder, TargetingSource, Owner};
  }
  ConditionReferences Conditions() const { return {ActionSource, StatHolder}; }
};

namespace Skills {

class Skill {
 public:
  Skill(SkillDataPtr data, SkillReferences references, Parameters parameters);
  ~Skill();
  Skill(const Skill&) = delete;
  Skill& operator=(const Skill&) = delete;

  // Raised when an execution has ended (after its cooldown was stamped).
  engine::Event<> OnComplete;

  // Starts the skill when its cooldown is up, its condition holds and its
  // targeting finds something; true when it started.
  bool TryExecute();
  // Cleans up every action of the running execution and cancels its sequence;
  // the sequence reports its end when its current action sees the cancellation.
  void Cancel();
  bool IsExecuting() const { return _runner != nullptr; }
  const SkillData& Data() const { return *_data; }
  double LastExecution() const { return _lastExecution; }

 private:
  bool IsCooldownUp() const;
  bool IsConditionValid();
  bool TryApplyTargeting();
  void Execute();
  void OnExecutionComplete();

  SkillDataPtr _data;
  SkillReferences _references;
  Parameters _parameters;
  ConditionPtr _condition;
  std::shared_ptr<ActionSequenceRunner> _runner;
  ActionList _actions;
  double _lastExecution = 0;  // game-clock seconds when the last execution ended
  bool _warnedNoTargeting = false;
  // Lets a sequence that outlives its skill (the troop went) end without it.
  std::shared_ptr<Skill*> _self;
};

}  // namespace Skills
