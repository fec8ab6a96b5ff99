/*
 * Computes a renderer's axis-aligned world box from its transformed local corners.
 */
#include "engine/render/BoundsRenderer.h"

namespace engine {

Bounds BoundsRenderer::WorldBounds() const {
  const Transform& t = GetTransform();
  Vector3 lo = localBounds.min(), hi = localBounds.max();
  Bounds world{t.TransformPoint(lo), {}};
  // Each bit picks hi or lo on one axis; corner 5 is hi.x, lo.y, hi.z.
  for (int corner = 1; corner < 8; ++corner) {
    Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
    world.Encapsulate({t.TransformPoint(p), {}});
  }
  return world;
}

}  // namespace engine
