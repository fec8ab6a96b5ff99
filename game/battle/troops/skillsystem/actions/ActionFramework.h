#pragma once
// The contract every data-driven action builds on. A designer record
// (`IActionData`) builds a fresh runtime action (`AActionBase`) for each
// execution of its skill; the runtime actions of one execution run strictly
// one after another as the steps of one sequence, stepped in fixed ticks of
// 1/30 s by `ActionSequenceRunner`. Composite actions run child actions inside
// one step and forward the ticks to the child that runs now.
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/sequences/SequenceRunner.h"
#include "game/battle/troops/skillsystem/SkillInterfaces.h"
#include "game/battle/troops/skillsystem/parameters/Parameters.h"

class ActionStore;

struct ActionReferences {
  IActionSource* Source = nullptr;
  IActionSourceView* SourceView = nullptr;
  IStatHolder* StatHolder = nullptr;
  ITargetingSource* TargetingSource = nullptr;
  // The acting unit's object when it has one: a sequence whose owner is gone
  // is cancelled before it would tick or start another action on it.
  std::optional<engine::Ref<engine::GameObject>> Owner;
  // Where the execution being built keeps its actions; set by CreateActions.
  ActionStore* Store = nullptr;
  bool operator==(const ActionReferences&) const = default;
  bool OwnerGone() const { return Owner && !Owner->Get(); }
};

// The block that holds one execution's actions, grown by a further block only
// when the first is full (a long repeat). Destroys what it holds in reverse
// order of construction.
class ActionStore final {
 public:
  ActionStore();  // leaves the block uninitialised
  ~ActionStore();
  ActionStore(const ActionStore&) = delete;
  ActionStore& operator=(const ActionStore&) = delete;

  template <class T, class... Args>
  T* Make(Args&&... args) {
    void* place = Allocate(sizeof(T), alignof(T));
    void* entry = Allocate(sizeof(Entry), alignof(Entry));
    T* object = new (place) T(std::forward<Args>(args)...);
    _last = new (entry) Entry{object, [](void* o) { static_cast<T*>(o)->~T(); }, _last};
    return object;
  }

 private:
  static constexpr size_t FIRST_BLOCK = 3072;  // a ten-action skill fits
  struct Entry {
    void* object;
    void (*destroy)(void*);
    Entry* previous;
  };
  void* Allocate(size_t size, size_t alignment);

  alignas(std::max_align_t) std::byte _first[FIRST_BLOCK];
  std::byte* _cursor = _first;
  std::byte* _end = _first + FIRST_BLOCK;
  std::vector<std::unique_ptr<std::byte[]>> _more;
  Entry* _last = nullptr;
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

// Builds one runtime action per record, in order, as a new execution with a
// store of its own.
ActionList CreateActions(const ActionDataList& records, const ActionReferences& references,
                         const Parameters& parameters);
// Builds a composite's children into its execution's store (on their own
// when it has none).
ActionList CreateChildActions(const ActionDataList& records, const ActionReferences& references,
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
// Built into the execution's store, the pointer does not own the action.
template <class T, class Data>
ActionPtr MakeAction(const Data& data, const ActionReferences& references, const Parameters& parameters) {
  if (!references.Store) return std::make_shared<T>(data, references, parameters);
  return ActionPtr(std::shared_ptr<void>(), references.Store->Make<T>(data, references, parameters));
}
