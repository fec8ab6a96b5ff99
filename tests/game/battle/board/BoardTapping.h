#pragma once
// Taps on the board through its input: a press of the primary pointer at a
// world position and its release `seconds` later, with `frame(dt)` running
// one frame of the fixture.
#include <functional>

#include "engine/core/Math.h"
#include "game/battle/board/GearInputController.h"

namespace testing_support {

inline void TapBoard(GearInputController& input, engine::Vector2 at, double seconds,
                     const std::function<void(double)>& frame) {
  input.PointerPressed(at);
  frame(0);
  frame(seconds);
  input.PointerReleased(at);
  frame(0);
}

}  // namespace testing_support
