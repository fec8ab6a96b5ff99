#pragma once
// Base of transition decorators: logs the start and the finish, keeps the
// completion callbacks, forwards updates unless paused.
#include "game/core/utilities/fsm/ITransitionDecorator.h"

namespace Tallowmere::FiniteStateMachine {

class StateTransitionDecorator : public ITransitionDecorator {
 public:
  engine::Subscription OnComplete(std::function<void()> callback) override;
  void StartTransition() override;
  void UpdateTransition(float deltaTime) override;
  void FinishTransition() override;
  engine::Task<> Pause() override;
  engine::Task<> Resume() override;
  virtual void Dispose();

 protected:
  virtual void OnStartTransition() = 0;
  virtual void OnUpdateTransition(float deltaTime) = 0;
  virtual void OnFinishTransition() = 0;
  // Tells the machine the transition is done.
  void RequestEndTransition();
  bool IsPaused() const { return _isPaused; }

 private:
  bool _isPaused = false;
  engine::Event<> _onComplete;
};

}  // namespace Tallowmere::FiniteStateMachine
