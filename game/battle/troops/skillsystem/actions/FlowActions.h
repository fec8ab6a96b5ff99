#pragma once
// Control flow and parameter moves of data-driven skills: branch on a
// condition, repeat with a delay, wait on the 1/30 s clock, arithmetic on a
// parameter, set a parameter, store an offset position, copy targets, run a
// targeting. All but the branch, the repeat and the wait complete at once.
#include "game/battle/troops/skillsystem/conditions/Conditions.h"
#include "game/battle/troops/skillsystem/targeting/Targetings.h"
#include "game/core/utilities/Operator.h"

struct ConditionalActionData final : IActionData {
  ConditionDataPtr Condition;
  ActionDataList ActionsOnTrue;
  ActionDataList ActionsOnFalse;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

// Every repetition is built before the first runs, at the action's start.
struct RepeatActionData final : IActionData {
  ActionDataList Actions;
  OptionalIntParameter RepeatCount;
  OptionalFloatParameter RepeatDelay;  // seconds
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

// Measures time in runner ticks only: it ends at the first tick after which
// the remaining time (single precision, less 1/30 s a tick) is 0 or less, and
// completes at its next check after that tick. A duration of 0 still lasts
// until the next tick.
struct WaitActionData final : IActionData {
  OptionalFloatParameter Duration;
  WaitActionData() = default;
  explicit WaitActionData(float duration) : Duration(duration) {}
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

template <class T>
struct OperationActionData final : IActionData {
  Utility::Operator Operation = Utility::Operator::ADDITION;
  const AGenericParameter<T>* ValueInput = nullptr;
  OptionalParameter<T> ModifierInput;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};
using IntOperationData = OperationActionData<int32_t>;
using FloatOperationData = OperationActionData<float>;
using DoubleOperationData = OperationActionData<double>;
using BoolOperationData = OperationActionData<bool>;

template <class T>
struct SetGenericParameterData final : IActionData {
  const AGenericParameter<T>* _parameter = nullptr;
  T _value{};
  const AGenericParameter<T>* _valueInput = nullptr;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};
using SetIntParameterData = SetGenericParameterData<int32_t>;
using SetFloatParameterData = SetGenericParameterData<float>;
using SetDoubleParameterData = SetGenericParameterData<double>;
using SetBoolParameterData = SetGenericParameterData<bool>;

struct SetTargetPositionParameterData final : IActionData {
  engine::Vector3 LocalOffset;
  TargetParameter TargetInput;
  const Vector3Parameter* PositionOutput = nullptr;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

struct CopyTargetsData final : IActionData {
  TargetParameter TargetInput;
  TargetParameter TargetOutput;
  CopyTargetsData() = default;
  CopyTargetsData(TargetParameter input, TargetParameter output) : TargetInput(input), TargetOutput(output) {}
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

struct TargetingActionData final : IActionData {
  TargetingPtr Targeting;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};
