#pragma once
// The presses of this frame that landed on the world rather than on the UI,
// in world units of the battle camera (the scene's one camera): what the
// battlefield's taps react to.
#include <vector>

#include "engine/core/Math.h"

namespace WorldPointer {
// Empty (and allocating nothing) on the frames without a press.
std::vector<engine::Vector2> PressesThisFrame();
}  // namespace WorldPointer
