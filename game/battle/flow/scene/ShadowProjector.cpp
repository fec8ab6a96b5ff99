/*
 * Each late update pins the shadow to the stored ground height, then shortens its starting scale
 * vector by an amount taken from the tracked transform's rise.
 */
#include "game/battle/flow/scene/ShadowProjector.h"

#include <algorithm>
#include <cmath>

void ShadowProjector::SetStartingScale() {
  if (shadow) startingScale = shadow->LocalScale();
}

void ShadowProjector::Start() {
  if (!initializeOnStart) return;
  if (tracked) yPosition = tracked->Position().y;
  SetStartingScale();
}

void ShadowProjector::LateUpdate() {
  if (!shadow || !tracked) return;
  engine::Vector3 at = shadow->Position();
  at.y = yPosition;
  shadow->SetPosition(at);
  // A unit 2 above the ground gives 0.5; a starting scale of (1, 1, 1), about 1.73 long, then
  // keeps about 0.71 of itself. Below the ground the clamp leaves the full size.
  const float height = std::max(tracked->Position().y - yPosition, 0.0f) * ScaleUnitPerYOffset;
  const float length = std::sqrt(startingScale.x * startingScale.x + startingScale.y * startingScale.y +
                                 startingScale.z * startingScale.z);
  // The starting scale moved toward zero by `height`.
  const float keep = length <= height || length == 0 ? 0.0f : (length - height) / length;
  shadow->SetLocalScale({startingScale.x * keep, startingScale.y * keep, startingScale.z * keep});
}
