/*
 * Gives transition decorators their logging, pause gate and completion event. The machine
 * subscribes through OnComplete, calls StartTransition and then UpdateTransition on its updates.
 * The derived class calls RequestEndTransition when done, and the machine's callback answers with
 * FinishTransition.
 */
#include "game/core/utilities/fsm/StateTransitionDecorator.h"

#include "engine/core/TypeName.h"
#include "game/core/utilities/fsm/FiniteStateMachine.h"

namespace Tallowmere::FiniteStateMachine {

engine::Subscription StateTransitionDecorator::OnComplete(std::function<void()> callback) {
  return _onComplete.Subscribe(std::move(callback));
}

void StateTransitionDecorator::StartTransition() {
  // typeid on *this names the derived decorator in the log.
  MachineLogger().Log("[Transition (" + engine::UnqualifiedTypeName(typeid(*this)) + ")] - Start Transition.");
  OnStartTransition();
}

void StateTransitionDecorator::UpdateTransition(float deltaTime) {
  if (!_isPaused) OnUpdateTransition(deltaTime);
}

void StateTransitionDecorator::FinishTransition() {
  MachineLogger().Log("[Transition (" + engine::UnqualifiedTypeName(typeid(*this)) + ")] - Finish Transition.");
  OnFinishTransition();
}

void StateTransitionDecorator::RequestEndTransition() {
  // Without a subscriber the request has no effect, so FinishTransition is not reached from here.
  if (!_onComplete.Empty()) _onComplete.Invoke();
}

engine::Task<> StateTransitionDecorator::Pause() {
  _isPaused = true;
  return engine::CompletedTask();
}

engine::Task<> StateTransitionDecorator::Resume() {
  _isPaused = false;
  return engine::CompletedTask();
}

void StateTransitionDecorator::Dispose() { _onComplete.Clear(); }

}  // namespace Tallowmere::FiniteStateMachine
