/*
 * Keeps an in-memory log of haptic calls plus two conditions that decide whether a play is
 * recorded. The output switch and the released flag are independent: Initialize clears only the
 * latter, so output turned off stays off.
 */
#include "game/core/platform/Haptics/HapticsLibrary.h"

#include "engine/loop/Player.h"

namespace HapticsLibrary {

namespace {
struct State {
  bool output = true;
  Record record;
};
State& S() {
  static State state;
  // The comma expression registers the reset hook once, on first use; the hook restores output to
  // on and empties the record.
  static const bool registered = (engine::AddResetHook([] { state = State(); }), true);
  (void)registered;
  return state;
}
}  // namespace

void SetOutputEnabled(bool enabled) { S().output = enabled; }
bool OutputEnabled() { return S().output; }

void Initialize() {
  ++S().record.initializations;
  S().record.released = false;
}

void Play(Preset preset) {
  // Both conditions must hold. A preset played after Release and before Initialize is dropped, not
  // queued.
  if (S().output && !S().record.released) S().record.played.push_back(preset);
}

void Stop() { ++S().record.stops; }

void Release() {
  ++S().record.releases;
  S().record.released = true;
}

const Record& Recorded() { return S().record; }

}  // namespace HapticsLibrary
