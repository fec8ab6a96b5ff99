/*
 * Implements the conditions of data-driven skills and the factories that build them from designer
 * data. A data object's CreateCondition returns a new condition, whose Check computes the answer
 * from troop state, parameters or the clock. Enable stores that answer and Disable resets it,
 * while CheckOnce wraps the two around a single read. Groups drive their children through the same
 * cycle and combine the stored child values, so a child must be enabled before its group is
 * checked.
 */
#include "game/battle/troops/skillsystem/conditions/Conditions.h"

#include "engine/time/Time.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/skillsystem/TroopAIModule.h"

// Writes the first answer straight into _value, so enabling does not raise OnValueChanged. Hook
// runs before Check, which means subscriptions are in place by the time the answer is taken.
void ICondition::Enable() {
  _enabled = true;
  Hook();
  _value = Check();
}

// A disabled condition reads false whatever its last answer was, and the reset raises no event.
void ICondition::Disable() {
  _enabled = false;
  Unhook();
  _value = false;
}

namespace {
// Single checks in progress on this thread. Between the enable and the
// disable of one check nothing can change a child's answer, so a group makes
// no subscriptions to follow its children then: they were most of the cost
// of a check.
thread_local int singleChecks = 0;
// A counter rather than a flag, so a check started inside another check does not end the outer
// one's scope. The destructor also restores the count when an exception leaves the scope.
struct SingleCheck {
  SingleCheck() { ++singleChecks; }
  ~SingleCheck() { --singleChecks; }
};
}  // namespace

// The answer has to be copied before Disable, which resets _value to false.
bool ICondition::CheckOnce() {
  SingleCheck single;
  Enable();
  const bool value = _value;
  Disable();
  return value;
}

// The new value is stored before the event goes out, so a listener that reads Value() sees the
// same answer it was passed.
void ICondition::UpdateValue(bool value) {
  if (value == _value) return;
  _value = value;
  OnValueChanged.Invoke(value);
}

namespace {

class AlwaysTrue final : public ICondition {
  bool Check() override { return true; }
};

class GroupCondition : public ICondition {
 public:
  GroupCondition(const GroupConditionData& data, const Parameters& parameters, const ConditionReferences& references) {
    _conditions.reserve(data._conditions.size());
    for (const ConditionDataPtr& child : data._conditions)
      _conditions.push_back(child->CreateCondition(parameters, references));
  }
  // Children come first because the group's Check reads their stored values, which stay false
  // until they are enabled.
  void Enable() override {
    for (auto& child : _conditions) child->Enable();
    ICondition::Enable();
  }
  void Disable() override {
    for (auto& child : _conditions) child->Disable();
    ICondition::Disable();
  }

 protected:
  // Clearing first keeps a second Enable from doubling the subscriptions. The callback ignores the
  // child's new value and recomputes the whole group, since one child alone does not decide the
  // result.
  void Hook() override {
    _subscriptions.clear();
    if (singleChecks > 0) return;
    for (auto& child : _conditions)
      _subscriptions.push_back(child->OnValueChanged.Subscribe([this](bool) { UpdateValue(Check()); }));
  }
  void Unhook() override { _subscriptions.clear(); }

  // Declared before the subscriptions so that it is destroyed after them: the handles go while the
  // children's events still exist.
  std::vector<ConditionPtr> _conditions;
  std::vector<engine::Subscription> _subscriptions;
};

class AndGroupCondition final : public GroupCondition {
 public:
  using GroupCondition::GroupCondition;
  // An empty group answers true. The walk stops at the first child that reads false.
  bool Check() override {
    for (auto& child : _conditions)
      if (!child->Value()) return false;
    return true;
  }
};

class OrGroupCondition final : public GroupCondition {
 public:
  using GroupCondition::GroupCondition;
  // An empty group answers false, the opposite of the AND group.
  bool Check() override {
    for (auto& child : _conditions)
      if (child->Value()) return true;
    return false;
  }
};

class HealthThreshold final : public ICondition {
 public:
  HealthThreshold(const HealthThresholdData& data, Parameters parameters, const ConditionReferences& references)
      : _data(data), _parameters(std::move(parameters)), _references(references) {}
  // Compares a fraction, not a percentage: 30 health of 120 gives 0.25, so the threshold for a
  // quarter is 0.25 and not 25. StatHolder is dereferenced without a test and must be set.
  bool Check() override {
    const float health = static_cast<float>(_references.StatHolder->Health());
    const float maximum = static_cast<float>(_references.StatHolder->MaxHealth());
    // A unit without maximum health reads as dead rather than as NaN.
    const float fraction = maximum > 0 ? health / maximum : 0.0f;
    // Without a threshold key the fraction is compared with 0.
    const float threshold = _data.Threshold ? _parameters->GetParameter(_data.Threshold) : 0.0f;
    return Utility::ComparisonOperatorExtensions::IsValid(_data.Comparison, fraction, threshold);
  }

 private:
  // Held by reference, so the data object must outlive the condition built from it.
  const HealthThresholdData& _data;
  Parameters _parameters;
  ConditionReferences _references;
};

class StartingCooldown final : public ICondition {
 public:
  // The end time is fixed here, once. Built at 12.0 with a delay of 3, the condition is true from
  // 15.0 on, and neither enabling it again nor changing the delay parameter later moves that
  // moment.
  StartingCooldown(const StartingCooldownData& data, const Parameters& parameters)
      : _startingCooldownEnd(engine::Time::time() + data.StartingCooldown.GetValue(*parameters)) {}
  bool Check() override { return _startingCooldownEnd <= engine::Time::time(); }

 private:
  double _startingCooldownEnd;
};

class IsTargetEnemyInRange final : public ICondition {
 public:
  // The cast gives null for a null source as well as for a source of another kind, so both are
  // refused when the condition is built rather than when it is checked.
  explicit IsTargetEnemyInRange(const ConditionReferences& references) {
    auto* module = dynamic_cast<TroopAIModule*>(references.Source);
    if (!module) throw engine::InvalidCast("IsTargetEnemyInRange needs a troop's AI module as its source");
    _troopController = &module->Troop();
  }
  bool Check() override { return _troopController->IsTargetInRange(); }

 private:
  TroopController* _troopController;  // owns the module that owns this condition
};

template <class T>
class ParameterComparison final : public ICondition {
 public:
  ParameterComparison(const ParameterComparisonData<T>& data, Parameters parameters)
      : _data(data), _parameters(std::move(parameters)) {}
  // Both sides are read anew on each check, so changed parameters count at the next one. The
  // parameter is the left operand and the configured value the right.
  bool Check() override {
    const T measured = _parameters->GetParameter(_data.Parameter);
    const T reference = _data.Value.GetValue(*_parameters);
    return Utility::ComparisonOperatorExtensions::IsValid(_data.ComparisonOperator, measured, reference);
  }

 private:
  const ParameterComparisonData<T>& _data;
  Parameters _parameters;
};

}  // namespace

ConditionPtr AlwaysTrueData::CreateCondition(const Parameters&, const ConditionReferences&) const {
  return std::make_unique<AlwaysTrue>();
}
ConditionPtr AndGroupConditionData::CreateCondition(const Parameters& parameters,
                                                    const ConditionReferences& references) const {
  return std::make_unique<AndGroupCondition>(*this, parameters, references);
}
ConditionPtr OrGroupConditionData::CreateCondition(const Parameters& parameters,
                                                   const ConditionReferences& references) const {
  return std::make_unique<OrGroupCondition>(*this, parameters, references);
}
ConditionPtr HealthThresholdData::CreateCondition(const Parameters& parameters,
                                                  const ConditionReferences& references) const {
  return std::make_unique<HealthThreshold>(*this, parameters, references);
}
ConditionPtr StartingCooldownData::CreateCondition(const Parameters& parameters, const ConditionReferences&) const {
  // Inside this member function the plain name means the data's own StartingCooldown field. The
  // class keyword makes the lookup find the condition type instead.
  return std::make_unique<class StartingCooldown>(*this, parameters);
}
ConditionPtr IsTargetEnemyInRangeData::CreateCondition(const Parameters&,
                                                       const ConditionReferences& references) const {
  return std::make_unique<IsTargetEnemyInRange>(references);
}
template <class T>
ConditionPtr ParameterComparisonData<T>::CreateCondition(const Parameters& parameters,
                                                         const ConditionReferences&) const {
  return std::make_unique<ParameterComparison<T>>(*this, parameters);
}
// The body of CreateCondition is visible in this source file alone, so each type the data is used
// with must be instantiated here. Another type needs its own line.
template struct ParameterComparisonData<float>;
template struct ParameterComparisonData<double>;
template struct ParameterComparisonData<int32_t>;
template struct ParameterComparisonData<bool>;
