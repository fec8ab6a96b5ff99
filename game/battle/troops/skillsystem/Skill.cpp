/*
 * Runs one data-driven skill from readiness check to cooldown stamp. TryExecute passes its checks
 * and calls Execute, which builds new actions and hands a runner to the sequence service. The
 * runner's callback leads to OnExecutionComplete, which clears the run, stamps the time and raises
 * OnComplete.
 */
#include "game/battle/troops/skillsystem/Skill.h"

#include "engine/time/Time.h"
#include "game/core/sequences/SequenceService.h"
#include "game/battle/troops/skillsystem/SkillLog.h"
#include "game/battle/troops/skillsystem/actions/ActionFramework.h"

namespace Skills {

Skill::Skill(SkillDataPtr data, SkillReferences references, Parameters parameters)
    : _data(std::move(data)),
      _references(std::move(references)),
      _parameters(std::move(parameters)),
      _self(std::make_shared<Skill*>(this)) {
  if (!_data->Condition)
    SkillLog::Warning("Skill [" + _data->Name + "] from [" + _references.Name +
                      "] has no condition. Please integrate AlwaysTrue if it is meant like this.");
  else
    _condition = _data->Condition->CreateCondition(_parameters, _references.Conditions());
}

Skill::~Skill() {
  // The troop is going: its sequence ends without it.
  *_self = nullptr;
  if (_runner)
    if (SequenceService* sequences = SequenceServiceExtensions::GetSequenceService())
      sequences->CancelSequence(_runner.get());
}

bool Skill::TryExecute() {
  // Order matters: targeting is tried only once cooldown and condition have passed.
  if (!IsCooldownUp() || !IsConditionValid() || !TryApplyTargeting()) return false;
  Execute();
  return true;
}

bool Skill::IsCooldownUp() const {
  if (!_data->Cooldown) return true;
  const double cooldown = _parameters->GetParameter(_data->Cooldown);
  // Counted from the end of the last run: one ending at 20 with a cooldown of 5 allows the next
  // from 25. The stamp starts at 0, so the first run also waits until clock time 5.
  return cooldown <= engine::Time::time() - _lastExecution;
}

bool Skill::IsConditionValid() { return !_condition || _condition->CheckOnce(); }

bool Skill::TryApplyTargeting() {
  if (_data->Targeting) return _data->Targeting->TryFindTarget(*_references.TargetingSource, *_parameters);
  // Once per skill: the attempt repeats every idle frame.
  if (!_warnedNoTargeting)
    SkillLog::Warning("Skill [" + _data->Name + "] from [" + _references.Name +
                      "] has no targeting. Please integrate NoTarget if it is meant like this.");
  _warnedNoTargeting = true;
  return true;
}

void Skill::Execute() {
  SequenceService* sequences = SequenceServiceExtensions::GetSequenceService();
  _actions = CreateActions(_data->Actions, _references.Actions(), _parameters);
  std::weak_ptr<Skill*> self = _self;
  auto runner = std::make_shared<ActionSequenceRunner>(
      _actions, _data->Name,
      [self] {
        if (auto alive = self.lock(); alive && *alive) (*alive)->OnExecutionComplete();
      },
      _references.Owner);
  // Stored before the sequence starts: if it ended at once, a later assignment would leave the
  // skill marked as executing.
  _runner = runner;
  if (!sequences) {
    SkillLog::Error("No sequence service: skill [" + _data->Name + "] cannot run.");
    // Ending here still stamps the cooldown, so the error does not repeat every frame when a
    // cooldown is set.
    OnExecutionComplete();
    return;
  }
  sequences->StartNewSequence(runner);
}

void Skill::OnExecutionComplete() {
  // The run is cleared and stamped before listeners are called, so they see an idle skill.
  _runner.reset();
  _actions.clear();
  _lastExecution = engine::Time::time();
  OnComplete.Invoke();
}

void Skill::Cancel() {
  if (!_runner) return;
  // Copies: the cancellation may end the sequence, and clear both, before it returns.
  std::shared_ptr<ActionSequenceRunner> runner = _runner;
  ActionList actions = _actions;
  for (const ActionPtr& action : actions) action->Cleanup();
  if (SequenceService* sequences = SequenceServiceExtensions::GetSequenceService())
    sequences->CancelSequence(runner.get());
  // Makes IsExecuting false at once, even if the sequence reports its end later.
  _runner.reset();
  _actions.clear();
}

}  // namespace Skills
