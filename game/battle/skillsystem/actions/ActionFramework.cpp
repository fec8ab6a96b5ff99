/*
 * Turns designer records into runtime actions and drives them as one sequence. The runner hands
 * out whole ticks, a composite passes them to its running child, and Cleanup later walks the
 * children that were started.
 */
#include "game/battle/skillsystem/actions/ActionFramework.h"

engine::Task<> AActionBase::StartAsync() {
  // A throw here or inside Execute skips the last line, so IsSequenceFinished is set only after a
  // normal end.
  if (_references.OwnerGone()) throw engine::OperationCanceled("The acting unit is gone");
  co_await Execute();
  IsSequenceFinished = true;
}

ActionList CreateActions(const ActionDataList& records, const ActionReferences& references,
                         const Parameters& parameters) {
  ActionList actions;
  actions.reserve(records.size());
  for (const ActionDataPtr& record : records) actions.push_back(record->CreateAction(references, parameters));
  return actions;
}

void ACompositeActionBase::Cleanup() {
  // By index: a child's clean-up never starts another child, but stays safe if one did.
  for (size_t i = 0; i < _executedActions.size(); ++i) _executedActions[i]->Cleanup();
}

engine::Task<> ACompositeActionBase::ExecuteActionAsync(ActionPtr child) {
  // Recorded before it starts, so a child that throws or is cancelled halfway is still reached by
  // Cleanup.
  _executedActions.push_back(child);
  _currentAction = child;
  child->Initialize(Token());
  co_await child->StartAsync();
  _currentAction.reset();
}

engine::Task<> ACompositeActionBase::ExecuteActionsAsync(const ActionList& children) {
  for (const ActionPtr& child : children) co_await ExecuteActionAsync(child);
}

namespace {
std::shared_ptr<const SequenceItemList> AsItems(const ActionList& actions) {
  return std::make_shared<const SequenceItemList>(actions.begin(), actions.end());
}
}  // namespace

ActionSequenceRunner::ActionSequenceRunner(const ActionList& actions, std::string name,
                                           std::function<void()> onSequenceFinished,
                                           std::optional<engine::Ref<engine::GameObject>> owner)
    : SequenceRunner(AsItems(actions), std::move(name), std::move(onSequenceFinished)), _owner(std::move(owner)) {}

void ActionSequenceRunner::Update(float deltaTime) {
  if (_owner && !_owner->Get()) {
    CancelOwnSequence();
    return;
  }
  _remainingTime += deltaTime;
  // The remainder carries over: a 0.08 s frame gives two ticks and keeps about 0.013 s, and a
  // following 0.03 s frame then gives one more.
  while (_remainingTime >= CLOCK_TICK) {
    _remainingTime -= CLOCK_TICK;
    ++_ticks;
    SequenceRunner::Update(CLOCK_TICK);
  }
}
