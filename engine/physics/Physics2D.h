#pragma once
// Queries of the 2D physics world. Units are world units (metres to the
// solver); directions need not be normalised. Every query first brings the
// world up to date with the transforms, so objects moved by code this frame
// are found where they now are; that visits every collider, but only once
// after some transform changed. Among 1,000 colliders in an optimised build a
// point test costs about 0.2 microseconds, a nearest-hit ray 1.5 and a ray
// collecting every hit about 2.5.
//
// Results come in a fixed order so the same scene always gives the same
// answer: nearest first, equal distances by the collider's instance id;
// point tests by instance id. Layer masks select colliders by their game
// object's layer (bit 1 << layer).
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // valid within the frame; keep a Ref to hold it longer
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {

inline constexpr int32_t AllLayers = -1;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// Rays and casts longer than this are cut to it: the solver needs finite end points.
inline constexpr float MaxQueryDistance = 100000;

Vector2 gravity();
void SetGravity(Vector2 gravity);

// A ray that starts inside a collider hits it at distance 0 with the normal
// against the ray. A zero direction is a point test: every collider at the
// origin, at distance 0.
std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                     int32_t layerMask = AllLayers);
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                     int32_t layerMask = AllLayers);

// A circle of `radius` swept along the direction; `point` is where it first
// touches the collider. A circle that overlaps a collider at the start hits it
// at distance 0, at the origin.
std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                        float distance = Infinity, int32_t layerMask = AllLayers);
RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = Infinity,
                        int32_t layerMask = AllLayers);

std::vector<Collider2D*> OverlapPointAll(Vector2 point, int32_t layerMask = AllLayers);
Collider2D* OverlapPoint(Vector2 point, int32_t layerMask = AllLayers);

// Pushes moved transforms to their bodies (queries and steps do it themselves).
void SyncTransforms();

}  // namespace Physics2D
}  // namespace engine
