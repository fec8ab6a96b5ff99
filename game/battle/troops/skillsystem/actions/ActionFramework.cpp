/*
 * Builds the actions of one skill execution into a shared memory block and steps them as a
 * sequence. CreateActions makes the store and ties its lifetime to the top-level action pointers,
 * and composites add their children to the same store. ActionSequenceRunner then turns frame time
 * into fixed ticks and cancels the sequence once its owner is gone.
 */
#include "game/battle/troops/skillsystem/actions/ActionFramework.h"

#include <algorithm>
#include <cstdint>

engine::Task<> AActionBase::StartAsync() {
  if (_references.OwnerGone()) throw engine::OperationCanceled("The acting unit is gone");
  co_await Execute();
  IsSequenceFinished = true;
}

ActionStore::ActionStore() = default;

// A composite that builds its children in its constructor is entered after them, so walking back
// from the last entry destroys it before the children it points to.
ActionStore::~ActionStore() {
  for (Entry* entry = _last; entry; entry = entry->previous) entry->destroy(entry->object);
}

void* ActionStore::Allocate(size_t size, size_t alignment) {
  auto fits = [&] {
    const auto at = reinterpret_cast<uintptr_t>(_cursor);
    // Rounds up to the next multiple of the alignment, which must be a power of two: address 13
    // with alignment 8 gives 16.
    const uintptr_t aligned = (at + alignment - 1) & ~(alignment - 1);
    return aligned + size <= reinterpret_cast<uintptr_t>(_end) ? _cursor + (aligned - at) : nullptr;
  };
  std::byte* place = fits();
  if (!place) {
    // Further blocks double from 6144 bytes up to 3072 << 8. Adding the alignment to the size
    // guarantees that the second fits() succeeds, even for an object larger than the usual block.
    const size_t bytes = std::max(size + alignment, FIRST_BLOCK << std::min<size_t>(_more.size() + 1, 8));
    _more.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
    _cursor = _more.back().get();
    _end = _cursor + bytes;
    place = fits();
  }
  _cursor = place + size;
  return place;
}

ActionList CreateActions(const ActionDataList& records, const ActionReferences& references,
                         const Parameters& parameters) {
  ActionList actions;
  if (records.empty()) return actions;
  auto store = std::make_shared<ActionStore>();
  ActionReferences inStore = references;
  inStore.Store = store.get();
  actions.reserve(records.size());
  for (const ActionDataPtr& record : records) {
    ActionPtr action = record->CreateAction(inStore, parameters);
    // An action built into the store comes back with no owner: the list's
    // pointer shares the store's. One built elsewhere comes back owning itself.
    if (action && action.use_count() == 0) action = ActionPtr(store, action.get());
    actions.push_back(std::move(action));
  }
  return actions;
}

// The children's pointers stay non-owning when there is a store. A child pointer that shared the
// store holding it would form a cycle, and the store would never be freed.
ActionList CreateChildActions(const ActionDataList& records, const ActionReferences& references,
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
  // Recorded before it starts, so a child that is cancelled or throws midway is still cleaned up.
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
  // The rest carries over to the next frame: 0.08 s gives two ticks and leaves about 0.013 s.
  while (_remainingTime >= CLOCK_TICK) {
    _remainingTime -= CLOCK_TICK;
    ++_ticks;
    SequenceRunner::Update(CLOCK_TICK);
  }
}
