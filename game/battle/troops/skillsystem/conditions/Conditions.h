#pragma once
// Yes-or-no answers for data-driven skills: whether a skill may start,
// whether an idle troop stops walking, which branch a conditional takes.
// Every caller uses a condition once per evaluation (CheckOnce: enable, read,
// disable), so conditions are in effect polled.
#include <memory>
#include <vector>

#include "engine/event/Event.h"
#include "game/battle/troops/skillsystem/actions/ActionFramework.h"
#include "game/core/utilities/ComparisonOperator.h"

struct ConditionReferences {
  IActionSource* Source = nullptr;
  IStatHolder* StatHolder = nullptr;
  bool operator==(const ConditionReferences&) const = default;
};

class ICondition {
 public:
  virtual ~ICondition() = default;
  engine::Event<bool> OnValueChanged;
  bool Value() const { return _value; }
  bool Enabled() const { return _enabled; }
  virtual void Enable();
  virtual void Disable();
  bool CheckOnce();

 protected:
  virtual bool Check() = 0;
  virtual void Hook() {}
  virtual void Unhook() {}
  // Stores the answer and raises OnValueChanged when it changed.
  void UpdateValue(bool value);

  bool _enabled = false;
  bool _value = false;
};
using ConditionPtr = std::unique_ptr<ICondition>;

struct IConditionData {
  virtual ~IConditionData() = default;
  virtual ConditionPtr CreateCondition(const Parameters& parameters, const ConditionReferences& references) const = 0;
};
using ConditionDataPtr = std::shared_ptr<const IConditionData>;

struct AlwaysTrueData final : IConditionData {
  ConditionPtr CreateCondition(const Parameters&, const ConditionReferences&) const override;
};

// Children are built with the group, in order; the loader refuses empty slots.
struct GroupConditionData : IConditionData {
  std::vector<ConditionDataPtr> _conditions;
};
struct AndGroupConditionData final : GroupConditionData {
  ConditionPtr CreateCondition(const Parameters& parameters, const ConditionReferences& references) const override;
};
struct OrGroupConditionData final : GroupConditionData {
  ConditionPtr CreateCondition(const Parameters& parameters, const ConditionReferences& references) const override;
};

struct HealthThresholdData final : IConditionData {
  Utility::ComparisonOperator Comparison = Utility::ComparisonOperator::NONE;
  const FloatParameter* Threshold = nullptr;
  ConditionPtr CreateCondition(const Parameters& parameters, const ConditionReferences& references) const override;
};

// The delay counts on the game clock from the moment the condition is built.
struct StartingCooldownData final : IConditionData {
  OptionalFloatParameter StartingCooldown;
  ConditionPtr CreateCondition(const Parameters& parameters, const ConditionReferences& references) const override;
};

// The acting troop's own range test against its current target.
struct IsTargetEnemyInRangeData final : IConditionData {
  ConditionPtr CreateCondition(const Parameters& parameters, const ConditionReferences& references) const override;
};

template <class T>
struct ParameterComparisonData final : IConditionData {
  Utility::ComparisonOperator ComparisonOperator = Utility::ComparisonOperator::NONE;
  const AGenericParameter<T>* Parameter = nullptr;
  OptionalParameter<T> Value;
  ConditionPtr CreateCondition(const Parameters& parameters, const ConditionReferences& references) const override;
};
using FloatParameterComparisonData = ParameterComparisonData<float>;
using DoubleParameterComparisonData = ParameterComparisonData<double>;
using IntParameterComparisonData = ParameterComparisonData<int32_t>;
using BoolParameterComparisonData = ParameterComparisonData<bool>;
