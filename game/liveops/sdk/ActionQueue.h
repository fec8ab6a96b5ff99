#pragma once
// Callbacks run one after the other: each calls InvokeNext when it has
// finished, which starts the next one queued.
#include <deque>
#include <functional>

class ActionQueue {
 public:
  // Runs `action` at once when none is running, else queues it.
  void EnqueueAction(std::function<void()> action);
  // Starts the first queued action, or leaves the queue idle.
  void InvokeNext();

 private:
  std::deque<std::function<void()>> actions;
  std::function<void()> currentAction;
};
