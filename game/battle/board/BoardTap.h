#pragma once
// A tap on a board piece: a press and a release of the primary pointer that
// both hit the piece, less than `MaxSeconds` apart in unscaled time. A point
// over an interface element hits no piece.
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
}

class BoardTap {
 public:
  static constexpr double MaxSeconds = 0.2;

  // Whether the point, outside the interface, lies on one of the colliders.
  static bool Hits(const std::vector<engine::Ref<engine::Collider2D>>& colliders, engine::Vector2 point);

  void Pressed(bool hit);
  // True when this release ends a tap.
  [[nodiscard]] bool Released(bool hit);

 private:
  double beganAt = -std::numeric_limits<double>::infinity();
};
