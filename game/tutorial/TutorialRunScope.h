#pragma once
// What one run of a tutorial changed outside itself, with the way back. Steps
// record each change they make to shared state (locks, the blocker, freed
// buttons, forced rates) and the subscriptions they wait on. A run that fails
// or is cancelled undoes them, newest first, and unwinds the data stack to
// where the run found it, so no other tutorial or screen inherits a half-done
// step. A run that completes keeps its changes on purpose (one tutorial hands
// state to the next) and only drops its subscriptions.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/event/Event.h"

class TutorialRunScope {
 public:
  explicit TutorialRunScope(size_t dataDepth) : _dataDepth(dataDepth) {}
  TutorialRunScope(const TutorialRunScope&) = delete;
  TutorialRunScope& operator=(const TutorialRunScope&) = delete;

  // Called only when the run fails or is cancelled.
  void OnAbort(std::function<void()> undo) { _undos.push_back(std::move(undo)); }
  // Kept until the run ends, however it ends.
  void Keep(engine::Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }

  // The depth of the data stack when the run started.
  size_t DataDepth() const { return _dataDepth; }
  // Undoes every recorded change, newest first, and drops the subscriptions.
  void Abort();
  // Forgets the undos and drops the subscriptions.
  void Finish();

 private:
  size_t _dataDepth;
  std::vector<std::function<void()>> _undos;
  std::vector<engine::Subscription> _subscriptions;
};
