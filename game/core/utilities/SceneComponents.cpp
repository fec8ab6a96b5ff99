/*
 * Per-frame motion is scaled by the frame's duration, so speed does not depend on frame rate.
 */
#include "game/core/utilities/SceneComponents.h"

#include "engine/time/Time.h"

void Rotator::Update() { GetTransform().Rotate(_rotation * engine::Time::deltaTime()); }

void SimpleMoveController::LateUpdate() {
  if (isActive) GetTransform().Translate(movementVector * engine::Time::deltaTime());
}

namespace Tallowmere::Utility {

void SimpleActivationTrackingController::AttachToObject(engine::Transform& target) {
  GetTransform().SetParent(&target, true);
  // Read after re-parenting, because an inactive new ancestor makes the object inactive.
  OnActivationStatusChanged.Invoke(GetGameObject().ActiveInHierarchy());
}

}  // namespace Tallowmere::Utility
