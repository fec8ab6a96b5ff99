#include "game/battle/troops/skillsystem/actions/FlowActions.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/async/Scheduler.h"
#include "engine/async/Waits.h"
#include "game/battle/troops/TroopController.h"

namespace {

class ConditionalAction final : public ACompositeAction<ConditionalActionData> {
 public:
  ConditionalAction(const ConditionalActionData& data, const ActionReferences& references, const Parameters& parameters)
      : ACompositeAction(data, references, parameters),
        _condition(data.Condition->CreateCondition(parameters, {references.Source, references.StatHolder})),
        _actionsOnTrue(CreateChildActions(data.ActionsOnTrue, references, parameters)),
        _actionsOnFalse(CreateChildActions(data.ActionsOnFalse, references, parameters)) {}

 protected:
  engine::Task<> Execute() override {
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
  engine::Task<> Execute() override {
    const int32_t count = _data.RepeatCount.GetValue(*_parameters);
    const float delay = _data.RepeatDelay.GetValue(*_parameters);
    _actions.clear();
    for (int32_t i = 0; i < count; ++i) {
      for (const ActionDataPtr& record : _data.Actions) _actions.push_back(record->CreateAction(_references, _parameters));
      if (i + 1 < count && delay > 0) {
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

// A wait completes at the first check after the tick that ends it, where a
// check is what a 1 ms real-time delay, renewed after every check, would give:
// the first async step at least 1 ms after the wait began or was last checked.
// One timer stands for the delays of every running wait. Each wait keeps the
// due time its own delay would have had, the list stays in the order those
// delays would have fired (every due time is at least as late as the ones
// before it), and a check walks the list comparing due times. So a frame
// costs a comparison per wait that is still counting down, and the waits that
// end complete in the same order and the same step as with a delay each,
// however far apart the frames are.
class WaitAction;

class WaitChecks {
 public:
  static WaitChecks& Get() {
    static WaitChecks& checks = *new WaitChecks;  // outlives the waits that static objects keep
    return checks;
  }
  void Add(WaitAction& wait);
  void Remove(WaitAction& wait);
  // The timer has come due this step and its check has not yet run: a wait
  // due by now ends in that check whatever happens to it meanwhile, as its
  // own delay would have fired already.
  bool Settled() const { return Armed() && _timer->settled; }
  static double Now() { return engine::detail::Scheduler::Now(engine::detail::TimeBase::Real); }

 private:
  static constexpr int32_t CHECK_MILLISECONDS = 1;
  // Computed as the delay computes its due time, to the last bit.
  static double Due(double now) { return now + CHECK_MILLISECONDS / 1000.0; }
  bool Armed() const { return !_life.expired(); }
  void Append(WaitAction& wait, double due);
  void Arm(double due);
  void Check();

  WaitAction* _first = nullptr;
  WaitAction* _last = nullptr;
  std::vector<engine::detail::Resumer> _ending;  // a check's ended waits, resumed once the walk is over
  std::shared_ptr<engine::detail::WaitState> _timer;
  std::weak_ptr<void> _life;  // alive while the timer or its check is pending
};

class WaitAction final : public AAction<WaitActionData> {
 public:
  using AAction::AAction;
  ~WaitAction() override { WaitChecks::Get().Remove(*this); }
  void Update(float deltaTime) override {
    _remainingTime -= deltaTime;
    if (_remainingTime <= 0) _hasFinished = true;
  }

 protected:
  engine::Task<> Execute() override {
    _hasFinished = false;
    _remainingTime = _data.Duration.GetValue(*_parameters);
    const engine::CancellationToken token = Token();
    if (token.IsCancellationRequested()) co_return;
    co_await Checked{*this, token};
  }

 private:
  friend class WaitChecks;
  struct Checked {
    WaitAction& wait;
    engine::CancellationToken token;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
      wait.Suspend(engine::detail::ResumerOf(handle), token);
    }
    void await_resume() const {
      wait._onCancel.Dispose();
      if (wait._canceled) throw engine::OperationCanceled();
    }
  };

  void Suspend(engine::detail::Resumer resumer, const engine::CancellationToken& token) {
    _resumer = std::move(resumer);
    _canceled = false;
    WaitChecks::Get().Add(*this);
    _onCancel = token.Register([this] { OnCanceled(); });
  }
  // As a delay's own cancellation would: its frame resumes, and then the wait's.
  void OnCanceled() {
    if (WaitChecks::Get().Settled() && _due <= WaitChecks::Now()) return;
    WaitChecks::Get().Remove(*this);
    _canceled = true;
    engine::detail::Scheduler::Schedule(
        [resumer = _resumer] { engine::detail::Scheduler::Schedule(resumer); });
  }
  bool IsOver() const { return _hasFinished || CancellationTokenSource.IsCancellationRequested(); }

  float _remainingTime = 0;
  bool _hasFinished = false;
  bool _canceled = false;
  double _due = 0;  // when its own delay would next fire
  engine::detail::Resumer _resumer;
  engine::CancellationRegistration _onCancel;
  WaitAction* _previous = nullptr;
  WaitAction* _next = nullptr;
  bool _linked = false;
};

void WaitChecks::Add(WaitAction& wait) {
  Append(wait, Due(Now()));
  if (!Armed()) Arm(wait._due);
}

void WaitChecks::Append(WaitAction& wait, double due) {
  wait._due = due;
  wait._previous = _last;
  wait._next = nullptr;
  (_last ? _last->_next : _first) = &wait;
  _last = &wait;
  wait._linked = true;
}

void WaitChecks::Remove(WaitAction& wait) {
  if (!wait._linked) return;
  (wait._previous ? wait._previous->_next : _first) = wait._next;
  (wait._next ? wait._next->_previous : _last) = wait._previous;
  wait._previous = wait._next = nullptr;
  wait._linked = false;
}

void WaitChecks::Arm(double due) {
  auto life = std::make_shared<char>();
  _life = life;
  _timer = std::make_shared<engine::detail::WaitState>();
  // The check runs one step after the timer, where each wait's own delay
  // would have resumed the wait.
  engine::detail::Scheduler::AtTime(engine::detail::TimeBase::Real, due, _timer, [this, life = std::move(life)] {
    engine::detail::Scheduler::Schedule([this, life] { Check(); });
  });
}

// A wait whose delay is due ends here when its last tick has come, and
// otherwise waits 1 ms more from now, behind every wait begun so far. The
// walk runs nothing else: the ended waits resume after it, each only while
// its frame is alive, and still count as due should a cancellation reach them
// meanwhile.
void WaitChecks::Check() {
  const double now = Now();
  double earliest = std::numeric_limits<double>::infinity();  // of the waits this check leaves where they are
  for (WaitAction* wait = _first; wait;) {
    WaitAction* next = wait->_next;
    if (wait->_due > now) {
      earliest = std::min(earliest, wait->_due);
    } else {
      Remove(*wait);
      if (wait->IsOver()) _ending.push_back(wait->_resumer);
      else Append(*wait, Due(now));
    }
    wait = next;
  }
  for (const engine::detail::Resumer& resumer : _ending) resumer.Resume();
  _ending.clear();
  _timer.reset();
  _life.reset();
  // The waits checked or begun meanwhile are at the end, all due 1 ms from now.
  if (_last) Arm(std::min(earliest, _last->_due));
}

template <class T>
class OperationAction final : public AAction<OperationActionData<T>> {
 public:
  using AAction<OperationActionData<T>>::AAction;

 protected:
  engine::Task<> Execute() override {
    const auto& data = this->_data;
    ParametersContainer& parameters = *this->_parameters;
    const T modifier = data.ModifierInput.GetValue(parameters);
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
    parameters.SetParameter(data._parameter, data._valueInput ? parameters.GetParameter(data._valueInput) : data._value);
    co_return;
  }
};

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
