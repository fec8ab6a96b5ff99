/*
 * Keeps the one registered board in a static pointer that it does not own; a later registration
 * replaces the earlier, and the reset hook clears it.
 */
#include "game/battle/flow/IBoardPort.h"

#include "engine/loop/Player.h"

namespace {
IBoardPort*& Current() {
  static IBoardPort* board = nullptr;
  return board;
}
const bool resetHooked = [] {
  engine::AddResetHook([] { Current() = nullptr; });
  return true;
}();
}  // namespace

namespace BoardPort {
IBoardPort* Get() { return Current(); }
void Register(IBoardPort* board) { Current() = board; }
void Unregister(IBoardPort* board) {
  if (Current() == board) Current() = nullptr;
}
}  // namespace BoardPort
