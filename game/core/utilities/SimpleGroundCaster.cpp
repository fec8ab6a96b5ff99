/*
 * Finds the ground below a point with 2D physics casts and keeps an object placed on it. The
 * boolean casts fill in their outputs before casting, so a miss still leaves usable values, and
 * the casts that return a point rely on this. The per-frame step uses a boolean cast instead,
 * because it has to tell a miss from a hit.
 */
#include "game/core/utilities/SimpleGroundCaster.h"

namespace Tallowmere::Utility {
namespace {

constexpr engine::Vector2 kDown{0, -1};

engine::Vector3 AtDepth(engine::Vector2 point, float z) { return {point.x, point.y, z}; }

}  // namespace

bool SimpleGroundCaster::RayCast(engine::Vector3 position, engine::Vector3& hitPoint, float distance) {
  engine::Vector3 normal = engine::Vector3::up();
  return RayCast(position, hitPoint, normal, distance);
}

bool SimpleGroundCaster::RayCast(engine::Vector3 position, engine::Vector3& hitPoint, engine::Vector3& normal,
                                 float distance) {
  hitPoint = position;
  normal = engine::Vector3::up();
  auto hit = engine::Physics2D::Raycast(position, kDown, distance, GroundMask);
  if (!hit) return false;
  // The 2D hit has no depth, so z is taken from the starting position.
  hitPoint = AtDepth(hit.point, position.z);
  normal = hit.normal;
  return true;
}

bool SimpleGroundCaster::RayCast(engine::Vector3 position, float radius, engine::Vector3& hitPoint,
                                 float distance, int32_t mask) {
  hitPoint = position;
  auto hit = engine::Physics2D::CircleCast(position, radius, kDown, distance, mask);
  if (hit) hitPoint = AtDepth(hit.point, position.z);
  return static_cast<bool>(hit);
}

engine::Vector3 SimpleGroundCaster::RayCast(engine::Vector3 position, float distance) {
  engine::Vector3 point = position;
  // The result can be ignored: on a miss, point holds the position again.
  RayCast(position, point, distance);
  return point;
}

engine::Vector3 SimpleGroundCaster::RayCast(engine::Vector3 position, float radius, float distance) {
  engine::Vector3 point = position;
  RayCast(position, radius, point, distance, GroundMask);
  return point;
}

void SimpleGroundCaster::LateUpdate() {
  engine::Transform* moved = transformToMove.Get();
  engine::Transform* origin = raycastOrigin.Get();
  if (!moved || !origin) return;
  engine::Vector3 ground;
  // Without ground in reach the object stays where it is.
  if (!RayCast(origin->Position() + raycastOffset, ground, raycastLength)) return;
  // Position first, then offset: SetPosition discards last frame's offset, so it does not build
  // up. The object also takes the x of the cast's hit, not just its height.
  moved->SetPosition(ground);
  // With useLocalOffset the offset turns with the object, so (0, 1, 0) points along its own up
  // axis.
  moved->Translate(useLocalOffset ? moved->TransformDirection(groundOffset) : groundOffset);
}

}  // namespace Tallowmere::Utility
