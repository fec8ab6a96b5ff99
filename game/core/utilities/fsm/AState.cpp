/*
 * Wraps the hooks of a concrete state with logging and a pause gate. The machine calls the public
 * methods, which log or test the pause flag and then run the derived class's hook. A state asks to
 * leave through TryRequestStateEnd, which hands the decision to its owner.
 */
#include "game/core/utilities/fsm/AState.h"

#include "engine/core/TypeName.h"
#include "game/core/utilities/fsm/FiniteStateMachine.h"

namespace Tallowmere::FiniteStateMachine {

namespace {
constexpr const char* kTag = "FiniteStateMachine";
}

AState::AState(FiniteStateMachine* owner, int32_t id, std::string name, int32_t nextStateId)
    : _owner(owner), _id(id), _name(std::move(name)), _nextStateId(nextStateId) {}

void AState::EnterState() {
  // typeid on the dereferenced owner names the derived machine class, so the owner must still be
  // set: entering or exiting has to happen before Dispose.
  MachineLogger().Log("[STATE (" + engine::UnqualifiedTypeName(typeid(*_owner)) + ")] - Enter in state " + _name + ".",
                      kTag);
  OnEnterState();
}

void AState::ExitState() {
  MachineLogger().Log("[STATE (" + engine::UnqualifiedTypeName(typeid(*_owner)) + ")] - Exit state " + _name + ".",
                      kTag);
  OnExitState();
}

void AState::UpdateState(float deltaTime) {
  if (!_isPaused) OnUpdateState(deltaTime);
}

void AState::FixedUpdateState(float fixedDeltaTime) {
  if (!_isPaused) OnFixedUpdateState(fixedDeltaTime);
}

bool AState::TryRequestStateEnd(int32_t nextStateId) {
  // The guard looks at the follow-up given at construction, while the id sent to the owner is the
  // argument. The machine then checks that id against its declared transitions.
  if (_nextStateId == NoNextState || !_owner) {
    MachineLogger().LogError("_nextStateId is equal to int.MinValue, there is no NextState..", kTag);
    return false;
  }
  return _owner->TryRequestStateEnd(nextStateId);
}

engine::Task<> AState::Pause() {
  _isPaused = true;
  return engine::CompletedTask();
}

engine::Task<> AState::Resume() {
  _isPaused = false;
  return engine::CompletedTask();
}

void AState::Dispose() { _owner = nullptr; }

}  // namespace Tallowmere::FiniteStateMachine
