/*
 * Keeps one unowned pointer to the current screens: the latest registration wins, and an engine
 * reset drops it too.
 */
#include "game/data/IAccountScreens.h"

#include "engine/loop/Player.h"

namespace {
IAccountScreens*& CurrentAccountScreens() {
  static IAccountScreens* screens = nullptr;
  return screens;
}
// Initialising this constant at start-up is what installs the hook.
const bool accountScreensResetHooked = [] {
  engine::AddResetHook([] { CurrentAccountScreens() = nullptr; });
  return true;
}();
}  // namespace

namespace AccountScreens {
IAccountScreens* Get() { return CurrentAccountScreens(); }
void Register(IAccountScreens* screens) { CurrentAccountScreens() = screens; }
void Unregister(IAccountScreens* screens) {
  if (CurrentAccountScreens() == screens) CurrentAccountScreens() = nullptr;
}
}  // namespace AccountScreens
