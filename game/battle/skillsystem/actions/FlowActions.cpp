/*
 * Builds and runs the actions that steer a skill: branching, repeating, waiting, changing
 * parameters and choosing targets. A record's CreateAction makes the runtime action, which keeps a
 * reference to that record and reads its inputs when it executes. Actions pass results to each
 * other through the shared ParametersContainer, so their order decides which values are seen.
 * Branches and repeats hand child lists to the composite base, which awaits one child before
 * starting the next.
 */
#include "game/battle/skillsystem/actions/FlowActions.h"

#include "engine/async/Waits.h"
#include "game/battle/troops/TroopController.h"

namespace {

class ConditionalAction final : public ACompositeAction<ConditionalActionData> {
 public:
  // Both branches are built up front, but children of the branch not taken are never started, so
  // Cleanup does not touch them.
  ConditionalAction(const ConditionalActionData& data, const ActionReferences& references, const Parameters& parameters)
      : ACompositeAction(data, references, parameters),
        _condition(data.Condition->CreateCondition(parameters, {references.Source, references.StatHolder})),
        _actionsOnTrue(CreateChildActions(data.ActionsOnTrue, references, parameters)),
        _actionsOnFalse(CreateChildActions(data.ActionsOnFalse, references, parameters)) {}

 protected:
  engine::Task<> Execute() override {
    // The condition is read once, when the step runs, so it sees what earlier actions wrote;
    // children that change its inputs do not switch the branch. The chosen list is a member and
    // stays alive across the await.
    co_await ExecuteActionsAsync(_condition->CheckOnce() ? _actionsOnTrue : _actionsOnFalse);
  }

 private:
  ConditionPtr _condition;
  ActionList _actionsOnTrue;
  ActionList _actionsOnFalse;
};

class RepeatAction final : public ACompositeAction<RepeatActionData> {
 public:
  using ACompositeAction::ACompositeAction;

 protected:
  // Count and delay are read once, and the whole run is laid out as one flat list before the first
  // child starts. Actions A and B with count 3 and delay 0.5 become A B wait A B wait A B, eight
  // children. A count of zero or less leaves the list empty and the step ends without running a
  // child.
  engine::Task<> Execute() override {
    const int32_t count = _data.RepeatCount.GetValue(*_parameters);
    const float delay = _data.RepeatDelay.GetValue(*_parameters);
    _actions.clear();
    for (int32_t i = 0; i < count; ++i) {
      // Each round gets new action objects, so no runtime state carries over from the round
      // before. Inputs an action reads in its Execute are still taken when its turn comes, so
      // later rounds see parameters changed by earlier ones.
      for (const ActionDataPtr& record : _data.Actions) _actions.push_back(record->CreateAction(_references, _parameters));
      // No wait follows the last round, and a delay of zero or less adds none at all.
      if (i + 1 < count && delay > 0) {
        // The wait action holds a reference to its record, so the record needs a fixed address.
        // The unique_ptr gives it one; records stored directly in the vector would move when it
        // grows.
        _waits.push_back(std::make_unique<WaitActionData>(delay));
        _actions.push_back(_waits.back()->CreateAction(_references, _parameters));
      }
    }
    co_await ExecuteActionsAsync(_actions);
  }

 private:
  ActionList _actions;
  std::vector<std::unique_ptr<WaitActionData>> _waits;  // the records of the delays between repetitions
};

// Execute and Update work as a pair: Execute loads the duration and loops, while the ticks count
// it down and raise the flag that ends the loop. With 1/30 s ticks a duration of 0.05 ends on the
// second tick. A duration of zero still needs one tick, because only Update raises the flag.
class WaitAction final : public AAction<WaitActionData> {
 public:
  using AAction::AAction;
  void Update(float deltaTime) override {
    _remainingTime -= deltaTime;
    if (_remainingTime <= 0) _hasFinished = true;
  }

 protected:
  engine::Task<> Execute() override {
    // Before the duration is loaded _remainingTime is 0, so an early Update would raise the flag;
    // the reset discards that.
    _hasFinished = false;
    _remainingTime = _data.Duration.GetValue(*_parameters);
    const engine::CancellationToken token = Token();
    while (!_hasFinished && !token.IsCancellationRequested()) co_await engine::Delay(1, token);
  }

 private:
  float _remainingTime = 0;
  bool _hasFinished = false;
};

template <class T>
class OperationAction final : public AAction<OperationActionData<T>> {
 public:
  using AAction<OperationActionData<T>>::AAction;

 protected:
  engine::Task<> Execute() override {
    // The base class depends on T, so its members must be named through `this->`.
    const auto& data = this->_data;
    ParametersContainer& parameters = *this->_parameters;
    const T modifier = data.ModifierInput.GetValue(parameters);
    // With this operator a parameter that is already set keeps its value; otherwise the result is
    // written back to the same parameter it was read from.
    if (data.Operation == Utility::Operator::SET_WHEN_NOT_INITIALIZED && parameters.IsParameterSet(data.ValueInput))
      co_return;
    const T current = parameters.GetParameter(data.ValueInput);
    parameters.SetParameter(data.ValueInput, Utility::OperatorExtension::Calculate(data.Operation, current, modifier));
    co_return;
  }
};

template <class T>
class SetParameter final : public AAction<SetGenericParameterData<T>> {
 public:
  using AAction<SetGenericParameterData<T>>::AAction;

 protected:
  engine::Task<> Execute() override {
    const auto& data = this->_data;
    ParametersContainer& parameters = *this->_parameters;
    // A source parameter, when one is given, wins over the literal value in the record.
    parameters.SetParameter(data._parameter, data._valueInput ? parameters.GetParameter(data._valueInput) : data._value);
    co_return;
  }
};

// Only the first entry counts: an empty list and a first troop that is gone both throw, even if a
// later entry is still alive.
TroopController& FirstTroop(const TargetParameter& target, const ParametersContainer& parameters) {
  const TroopListPtr targets = target.GetTargets(parameters);
  TroopController* first = targets->empty() ? nullptr : targets->front().Get();
  if (!first) throw engine::ArgumentOutOfRange("Index was out of range: the target holds no troop");
  return *first;
}

class SetTargetPositionParameter final : public AAction<SetTargetPositionParameterData> {
 public:
  using AAction::AAction;

 protected:
  // Stores a snapshot of the offset in world space. The stored point does not follow the troop if
  // it moves afterwards.
  engine::Task<> Execute() override {
    TroopController& troop = FirstTroop(_data.TargetInput, *_parameters);
    _parameters->SetParameter(_data.PositionOutput, troop.GetTransform().TransformPoint(_data.LocalOffset));
    co_return;
  }
};

class CopyTargets final : public AAction<CopyTargetsData> {
 public:
  using AAction::AAction;

 protected:
  engine::Task<> Execute() override {
    ParameterValue value = _data.TargetInput.GetValueFor(_data.TargetOutput, *_parameters);
    // The type test comes first because std::get throws on a variant that holds another
    // alternative. A single-troop output refuses an empty reference, while other output types are
    // stored without this check.
    if (_data.TargetOutput.Type() == TargetParameter::TargetType::TROOP && !std::get<TroopRef>(value))
      throw engine::ArgumentOutOfRange("Index was out of range: the target holds no troop");
    _parameters->SetParameter(_data.TargetOutput.GetUsedParameter(), std::move(value));
    co_return;
  }
};

class TargetingAction final : public AAction<TargetingActionData> {
 public:
  using AAction::AAction;

 protected:
  // The result is dropped on purpose: finding no target is no error here, and the sequence goes on
  // to its next action.
  engine::Task<> Execute() override {
    (void)_data.Targeting->TryFindTarget(*_references.TargetingSource, *_parameters);
    co_return;
  }
};

}  // namespace

ActionPtr ConditionalActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<ConditionalAction>(*this, r, p);
}
ActionPtr RepeatActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<RepeatAction>(*this, r, p);
}
ActionPtr WaitActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<WaitAction>(*this, r, p);
}
template <class T>
ActionPtr OperationActionData<T>::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<OperationAction<T>>(*this, r, p);
}
template <class T>
ActionPtr SetGenericParameterData<T>::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<SetParameter<T>>(*this, r, p);
}
// The template bodies live in this source file, so other files can link only against the types
// instantiated here. A new parameter type needs its own line in both groups.
template struct OperationActionData<int32_t>;
template struct OperationActionData<float>;
template struct OperationActionData<double>;
template struct OperationActionData<bool>;
template struct SetGenericParameterData<int32_t>;
template struct SetGenericParameterData<float>;
template struct SetGenericParameterData<double>;
template struct SetGenericParameterData<bool>;
ActionPtr SetTargetPositionParameterData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<SetTargetPositionParameter>(*this, r, p);
}
ActionPtr CopyTargetsData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<CopyTargets>(*this, r, p);
}
ActionPtr TargetingActionData::CreateAction(const ActionReferences& r, const Parameters& p) const {
  return MakeAction<TargetingAction>(*this, r, p);
}
