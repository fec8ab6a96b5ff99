#pragma once
// What runs between the exit of one state and the entry of the next (a timed
// fade, an animation); it tells the machine when it is done.
#include <functional>

#include "engine/event/Event.h"
#include "game/kernel/Interfaces.h"

namespace Tallowmere::FiniteStateMachine {

class ITransitionDecorator : public IPausable {
 public:
  // A later subscription of the same owner replaces its earlier one (the
  // owner keeps one Subscription), so a callback is never held twice.
  [[nodiscard]] virtual engine::Subscription OnComplete(std::function<void()> callback) = 0;
  virtual void StartTransition() = 0;
  virtual void UpdateTransition(float deltaTime) = 0;
  virtual void FinishTransition() = 0;

  static constexpr ITransitionDecorator* NoTransition = nullptr;
};

}  // namespace Tallowmere::FiniteStateMachine
