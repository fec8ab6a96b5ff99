#pragma once
// Where the primary pointer went down this frame on the world rather than on
// the UI, in world units of the battle camera (the scene's one camera): what
// the battlefield's taps react to.
#include <optional>

#include "engine/core/Math.h"

namespace WorldPointer {
std::optional<engine::Vector2> PressedThisFrame();
}  // namespace WorldPointer
