/*
 * Moves the spell once, at Start, copying the chosen camera axes and keeping its own z; without a
 * camera it stays put.
 */
#include "game/battle/spells/SimpleAttackCameraPositioner.h"

#include "game/battle/flow/scene/CameraManager2D.h"

void SimpleAttackCameraPositioner::Start() {
  CameraManager2D* manager = CameraManager2D::Instance();
  if (!manager || !manager->cam) return;
  const engine::Vector3 camera = manager->cam->GetTransform().Position();
  engine::Vector3 at = GetTransform().Position();
  if (centerX) at.x = camera.x;
  if (centerY) at.y = camera.y;
  // Applied last, so the fixed height wins over centerY.
  if (forcePositionY) at.y = forcedYPosition;
  GetTransform().SetPosition(at);
}
