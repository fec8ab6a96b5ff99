#include "game/core/utilities/CameraLookAt.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace {

// Euler angles (degrees, x then y) of a rotation that looks along `forward`
// with up kept up: pitch about x (looking up is negative), heading about y.
engine::Vector3 LookRotation(engine::Vector3 forward) {
  using engine::Mathf::Rad2Deg;
  float horizontal = std::sqrt(forward.x * forward.x + forward.z * forward.z);
  float pitch = std::atan2(-forward.y, horizontal) * Rad2Deg;
  float heading = std::atan2(forward.x, forward.z) * Rad2Deg;
  return {engine::Mathf::Repeat(pitch, 360), engine::Mathf::Repeat(heading, 360), 0};
}

}  // namespace

void CameraLookAt::Start() {
  if (!Cam) Cam = engine::Camera::main();
  if (scaleWithDistance) baseScale = GetTransform().LocalScale();
  if (auto* canvas = GetComponent<engine::Canvas>()) canvas->worldCamera = Cam;
}

void CameraLookAt::LateUpdate() {
  engine::Camera* camera = Cam.Get();
  if (!camera) return;
  engine::Transform& transform = GetTransform();
  const engine::Transform& view = camera->GetTransform();
  if (hardCameraClamp) {
    transform.SetEulerAngles(view.EulerAngles());
    if (scaleWithDistance) ScaleByDistance(engine::Vector3::Distance(view.Position(), transform.Position()));
    return;
  }
  engine::Vector3 direction = view.Position() - transform.Position();
  if (constrainY) direction.y = 0;
  if (scaleWithDistance) ScaleByDistance(direction.Magnitude());
  // Straight above (or on) the object there is no heading to take: keep the last one.
  if (direction == engine::Vector3::zero()) return;
  // Turned half about its own up axis, a look along the direction is a look away from the camera.
  transform.SetEulerAngles(LookRotation(flipY ? -direction : direction));
}

void CameraLookAt::ScaleByDistance(float distance) {
  // Clamped to 0..1; a zero distanceScale at zero distance (0 / 0) counts as near.
  float t = distance / distanceScale;
  t = t > 0 ? std::min(t, 1.0f) : 0.0f;
  GetTransform().SetLocalScale(baseScale * (scaleRange.x + (scaleRange.y - scaleRange.x) * t));
}
