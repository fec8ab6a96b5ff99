/*
 * Defines the process-wide flag and registers a hook that sets it back to false on engine reset.
 */
#include "game/battle/flow/end/TransitionCanvases.h"

#include "engine/loop/Player.h"

bool FailGameTransitionCanvasController::DidTransitionOut = false;

namespace {
const bool resetHooked = [] {
  engine::AddResetHook([] { FailGameTransitionCanvasController::DidTransitionOut = false; });
  return true;
}();
}  // namespace
