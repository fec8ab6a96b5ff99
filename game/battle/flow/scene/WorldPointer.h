#pragma once
// The player's pointer on the battle's world rather than on the UI, in world
// units of a camera: what the board's drags and the battlefield's taps react
// to. A point over a UI element is the UI's.
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace WorldPointer {
// `screen` (pixels) in the world of `camera`.
engine::Vector2 ToWorld(const engine::Camera& camera, engine::Vector2 screen);
// `screen` in the world of `camera`, or none when a UI element takes the pointer there.
std::optional<engine::Vector2> OffUi(const engine::Camera& camera, engine::Vector2 screen);
// Where the primary pointer went down this frame off the UI, in the battle
// camera's world; none without a press or without the camera.
std::optional<engine::Vector2> PressedThisFrame();
}  // namespace WorldPointer
