/*
 * Runs one current state at a time and moves between states along declared transitions. A request
 * is looked up by the current state's id and, if declared, goes to ChangeState, which either swaps
 * the states at once or exits the old one and leaves the entry to the decorator's completion
 * callback. Until that callback runs, _currentStateId already names the destination while
 * _currentState still points to the state that was exited. States are owned by _states; the
 * current state and the decorators are held as plain pointers.
 */
#include "game/core/utilities/fsm/FiniteStateMachine.h"

#include <algorithm>

#include "engine/text/Format.h"
#include "game/kernel/BaseGameContext.h"

namespace Tallowmere::FiniteStateMachine {

namespace {
constexpr const char* kTag = "FiniteStateMachine";
}

Interfaces::ILogger& MachineLogger() {
  // The context is looked up on each call, so logging moves to its logger as soon as one exists.
  // The static fallback outlives the call, which keeps the returned reference valid.
  if (BaseGameContext* context = BaseGameContext::Instance()) return context->Logger();
  static EngineLogger fallback;
  return fallback;
}

std::vector<AState*> FiniteStateMachine::States() const {
  std::vector<AState*> states;
  for (const auto& [id, state] : _states) states.push_back(state.get());
  return states;
}

void FiniteStateMachine::AddState(std::unique_ptr<AState> state) {
  // The id is read before the pointer is moved into the map.
  const int32_t id = state->Id();
  if (_states.count(id)) {
    MachineLogger().LogError(engine::Strings::Format("{0} already contains a state with the id : {1}.", "_states", id),
                             kTag);
    return;
  }
  _states[id] = std::move(state);
}

void FiniteStateMachine::AddTransition(int32_t initialState, int32_t destinationState,
                                       ITransitionDecorator* transition, const std::string& destinationName) {
  // Indexing creates an empty list for a source state that has none yet.
  auto& handlers = _transitions[initialState];
  TransitionHandler handler{destinationState, transition};
  // Equality covers both destination and decorator, so only an exact repeat is refused.
  if (std::find(handlers.begin(), handlers.end(), handler) != handlers.end()) {
    MachineLogger().LogError(engine::Strings::Format("_transitions already contains the destination {0}.",
                                                     destinationName.empty() ? std::to_string(destinationState)
                                                                             : destinationName),
                             kTag);
    return;
  }
  handlers.push_back(handler);
}

void FiniteStateMachine::StartStateMachine() { ChangeState(0, nullptr); }

void FiniteStateMachine::StopStateMachine() {
  if (_currentState) _currentState->ExitState();
}

void FiniteStateMachine::UpdateStateMachine(float deltaTime) {
  if (_isPaused) return;
  // A state may request its end inside this update. A decorator started that way gets its first
  // UpdateTransition just below, in the same call and with the same deltaTime.
  if (_currentState && !_currentState->IsPaused()) _currentState->UpdateState(deltaTime);
  if (_currentTransition) _currentTransition->UpdateTransition(deltaTime);
}

void FiniteStateMachine::FixedUpdateStateMachine(float fixedDeltaTime) {
  if (_isPaused) return;
  if (_currentState && !_currentState->IsPaused()) _currentState->FixedUpdateState(fixedDeltaTime);
}

bool FiniteStateMachine::TryRequestStateEnd(int32_t destinationState) {
  ITransitionDecorator* decorator = nullptr;
  if (!IsExistingTransition(destinationState, decorator)) return false;
  ChangeState(destinationState, decorator);
  return true;
}

bool FiniteStateMachine::IsExistingTransition(int32_t destinationState, ITransitionDecorator*& decorator) {
  // Before the machine has started there is no source state to look up, so the request is refused
  // without a log entry.
  if (!_currentState) return false;
  auto list = _transitions.find(_currentState->Id());
  if (list == _transitions.end()) {
    auto destination = _states.find(destinationState);
    MachineLogger().LogError("Cannot find initial transition from " + _currentState->Name() + " to " +
                                 (destination == _states.end() ? std::string() : destination->second->Name()) + ".",
                             kTag);
    return false;
  }
  for (const auto& handler : list->second)
    if (handler.DestinationStateId == destinationState) {
      // The decorator is written only on a match and may be null, which tells ChangeState to
      // switch directly.
      decorator = handler.Transition;
      return true;
    }
  MachineLogger().LogError(engine::Strings::Format("Cannot find destination transition from {0} to state id : {1}.",
                                                   _currentState->Name(), destinationState),
                           kTag);
  return false;
}

void FiniteStateMachine::ChangeState(int32_t id, ITransitionDecorator* decorator) {
  // After the start the ids are last -1 and current 0; a change to state 3 then makes them last 0
  // and current 3.
  _lastStateId = _currentStateId;
  _currentStateId = id;
  if (!decorator) {
    _currentTransition = nullptr;
    if (_currentState) _currentState->ExitState();
    // An unknown id leaves the machine without a current state: GetState logs it, and later
    // updates skip the state.
    _currentState = GetState(id);
    if (_currentState) _currentState->EnterState();
    return;
  }
  if (_currentState) _currentState->ExitState();
  // Subscribing comes before StartTransition because a decorator may finish within its start, and
  // the completion would otherwise find no callback.
  _transitionCompleted = decorator->OnComplete([this, decorator] {
    _transitionCompleted.Reset();
    // Cleared before the new state is entered: OnEnterState may itself request a decorated
    // transition, and clearing afterwards would wipe that newer one.
    _currentTransition = nullptr;
    decorator->FinishTransition();
    OnTransitionComplete();
  });
  decorator->StartTransition();
  // Recorded after the start: a decorator done within its start stays the current transition.
  _currentTransition = decorator;
}

void FiniteStateMachine::OnTransitionComplete() {
  // The destination comes from _currentStateId, recorded when the change began.
  _currentState = GetState(_currentStateId);
  if (_currentState) _currentState->EnterState();
}

AState* FiniteStateMachine::GetState(int32_t id) {
  auto it = _states.find(id);
  if (it != _states.end()) return it->second.get();
  MachineLogger().LogError(engine::Strings::Format("Cannot find the state with id :{0} in {1}.", id, "_states"), kTag);
  return nullptr;
}

engine::Task<> FiniteStateMachine::Pause() {
  // Every state is paused, not just the current one, so a state entered later starts out paused
  // until Resume clears it.
  for (auto& [id, state] : _states) (void)state->Pause();
  if (_currentTransition) (void)_currentTransition->Pause();
  _isPaused = true;
  return engine::CompletedTask();
}

engine::Task<> FiniteStateMachine::Resume() {
  for (auto& [id, state] : _states) (void)state->Resume();
  if (_currentTransition) (void)_currentTransition->Resume();
  _isPaused = false;
  return engine::CompletedTask();
}

void FiniteStateMachine::Dispose() {
  // States drop their owner pointer before the map destroys them. The current state pointer refers
  // into that map, so it is cleared as well.
  for (auto& [id, state] : _states) state->Dispose();
  _states.clear();
  _transitions.clear();
  _currentState = nullptr;
  _currentTransition = nullptr;
  _transitionCompleted.Reset();
}

}  // namespace Tallowmere::FiniteStateMachine
