#pragma once
// The contract every data-driven action builds on. A designer record
// (`IActionData`) builds a fresh runtime action (`AActionBase`) for each
// execution of its skill; the runtime actions of one execution run strictly
// one after another as the steps of one sequence, stepped in fixed ticks of
// 1/30 s by `ActionSequenceRunner`. Composite actions run child actions inside
// one step and forward the ticks to the child that runs now.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/app/sequences/SequenceRunner.h"
#include "game/battle/skillsystem/SkillInterfaces.h"
#include "game/battle/skillsystem/parameters/Parameters.h"

struct ActionReferences {
  IActionSource* Source = nullptr;
  IActionSourceView* SourceView = nullptr;
  IStatHolder* StatHolder = nullptr;
  ITargetingSource* TargetingSource = nullptr;
  // The acting unit's object when it has one: a sequence whose owner is gone
  // is cancelled before it would tick or start another action on it.
  std::optional<engine::Ref<engine::GameObject>> Owner;
  bool operator==(const ActionReferences&) const = default;
  bool OwnerGone() const { return Owner && !Owner->Get(); }
};

using Parameters = std::shared_ptr<ParametersContainer>;

class AActionBase : public SequenceItem {
 public:
  AActionBase(ActionReferences references, Parameters parameters)
      : SequenceItem("Action"), _references(std::move(references)), _parameters(std::move(parameters)) {}

  // Awaits Execute; a normal end marks the action finished.
  engine::Task<> StartAsync() override;
  // One tick of 1/30 s while this is the current action (or child).
  void Update(float) override {}
  // Stops or undoes what the action left running; called on every action of
  // an execution when its skill is cancelled, never after a normal end.
  virtual void Cleanup() {}

 protected:
  virtual engine::Task<> Execute() = 0;
  engine::CancellationToken Token() const { return CancellationTokenSource.Token(); }

  ActionReferences _references;
  Parameters _parameters;
};

using ActionPtr = std::shared_ptr<AActionBase>;
using ActionList = std::vector<ActionPtr>;

struct IActionData {
  virtual ~IActionData() = default;
  virtual ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const = 0;
};

// Builds one runtime action per record, in order.
ActionList CreateActions(const ActionDataList& records, const ActionReferences& references,
                         const Parameters& parameters);

template <class TData>
class AAction : public AActionBase {
 public:
  AAction(const TData& data, ActionReferences references, Parameters parameters)
      : AActionBase(std::move(references), std::move(parameters)), _data(data) {}

 protected:
  const TData& _data;  // the designer record outlives every execution built from it
};

// Runs children inside one step. Every child it starts is remembered for the
// clean-up, in start order.
class ACompositeActionBase : public AActionBase {
 public:
  using AActionBase::AActionBase;
  void Update(float deltaTime) override {
    if (_currentAction) _currentAction->Update(deltaTime);
  }
  void Cleanup() override;

 protected:
  engine::Task<> ExecuteActionAsync(ActionPtr child);
  engine::Task<> ExecuteActionsAsync(const ActionList& children);

  ActionPtr _currentAction;
  ActionList _executedActions;
};

template <class TData>
class ACompositeAction : public ACompositeActionBase {
 public:
  ACompositeAction(const TData& data, ActionReferences references, Parameters parameters)
      : ACompositeActionBase(std::move(references), std::move(parameters)), _data(data) {}

 protected:
  const TData& _data;
};

// Steps its actions in fixed ticks of 1/30 s, in single precision, with no cap
// per frame: a long frame delivers every whole tick it holds.
class ActionSequenceRunner final : public SequenceRunner {
 public:
  static constexpr float CLOCK_TICK = 1.0f / 30.0f;  // 0.033333335

  ActionSequenceRunner(const ActionList& actions, std::string name, std::function<void()> onSequenceFinished,
                       std::optional<engine::Ref<engine::GameObject>> owner = std::nullopt);
  void Update(float deltaTime) override;
  // Ticks delivered since the start (for tests and benchmarks).
  int64_t Ticks() const { return _ticks; }

 private:
  float _remainingTime = 0;
  int64_t _ticks = 0;
  std::optional<engine::Ref<engine::GameObject>> _owner;
};

// Records whose designer data is a list of actions share this helper.
template <class T, class Data>
ActionPtr MakeAction(const Data& data, const ActionReferences& references, const Parameters& parameters) {
  return std::make_shared<T>(data, references, parameters);
}
