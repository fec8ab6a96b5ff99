#pragma once
// Keeps an object on the ground: after each frame's updates it casts straight
// down from an origin and puts the object where the ray meets the ground
// layer. The static casts serve other code that snaps to the ground.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"

namespace Tallowmere::Utility {

class SimpleGroundCaster : public engine::Behaviour {
 public:
  // Flags kept with the authored data; nothing reads them.
  enum class Axis : int32_t { None = 1, X = 2, Y = 4, Z = 8, All = 14 };

  // The ground: the fourth layer only (layer 3).
  static constexpr int32_t GroundMask = 8;

  engine::Ref<engine::Transform> transformToMove;
  engine::Ref<engine::Transform> raycastOrigin;
  Axis axis = Axis::None;
  float raycastLength = engine::Physics2D::Infinity;
  bool useLocalOffset = false;
  engine::Vector3 groundOffset;
  engine::Vector3 raycastOffset;

  // Every cast goes straight down from `position`; depth (z) is kept from it.
  // On the ground layer; `hitPoint` (and `normal`) start as the position (and
  // up) and become the hit's.
  static bool RayCast(engine::Vector3 position, engine::Vector3& hitPoint, float distance);
  static bool RayCast(engine::Vector3 position, engine::Vector3& hitPoint, engine::Vector3& normal,
                      float distance);
  // A circle of `radius` swept down, on the layers of `mask`.
  static bool RayCast(engine::Vector3 position, float radius, engine::Vector3& hitPoint, float distance,
                      int32_t mask);
  // The hit's point on the ground layer, or the position itself without a hit.
  static engine::Vector3 RayCast(engine::Vector3 position, float distance);
  static engine::Vector3 RayCast(engine::Vector3 position, float radius, float distance);

 protected:
  void LateUpdate() override;
};

}  // namespace Tallowmere::Utility
