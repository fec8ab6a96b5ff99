/*
 * Wraps a mode's entry and exit hooks with one-time initialisation and the active flag.
 */
#include "game/core/modes/Mode.h"

void Mode::OnEnter() {
  if (!_initialized) {
    Initialize();
    // Set only after Initialize returns, so an entry that threw initialises again next time.
    _initialized = true;
  }
  // Set before the hook, which therefore already sees the mode as active.
  IsActive = true;
  OnEnterInternal();
}

void Mode::OnExit() {
  IsActive = false;
  OnExitInternal();
}
