#include "game/tutorial/TutorialRunScope.h"

#include "engine/log/Log.h"

void TutorialRunScope::Abort() {
  _subscriptions.clear();
  // Taken out first: an undo that records another change must not grow the
  // list being walked.
  auto undos = std::move(_undos);
  _undos.clear();
  for (auto it = undos.rbegin(); it != undos.rend(); ++it) {
    try {
      (*it)();
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("Undoing a tutorial step failed: ") + error.what());
    }
  }
}

void TutorialRunScope::Finish() {
  _subscriptions.clear();
  _undos.clear();
}
