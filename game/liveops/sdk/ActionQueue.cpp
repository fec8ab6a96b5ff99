#include "game/liveops/sdk/ActionQueue.h"

void ActionQueue::EnqueueAction(std::function<void()> action) {
  if (currentAction) {
    actions.push_back(std::move(action));
    return;
  }
  currentAction = std::move(action);
  // A copy runs: the action may call InvokeNext, which replaces currentAction.
  auto running = currentAction;
  running();
}

void ActionQueue::InvokeNext() {
  if (actions.empty()) {
    currentAction = nullptr;
    return;
  }
  currentAction = std::move(actions.front());
  actions.pop_front();
  auto running = currentAction;
  running();
}
