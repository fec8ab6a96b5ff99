#pragma once
// A tap on a board piece: a press and a release of the primary pointer that
// both hit the piece, less than `MaxSeconds` apart in unscaled time. A point
// over an interface element hits no piece.
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"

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

class GearInputController;

// A `BoardTap` on the board input's presses and releases: `FollowInput`, once
// a frame, follows the scene's input (again after it changed), and every tap
// that `hit` accepts calls `onTap`. The owner keeps it as a member, so its
// subscriptions go with the owner.
class FollowedBoardTap {
 public:
  FollowedBoardTap(std::function<bool(engine::Vector2)> hit, std::function<void()> onTap)
      : hit(std::move(hit)), onTap(std::move(onTap)) {}
  void FollowInput();

 private:
  std::function<bool(engine::Vector2)> hit;
  std::function<void()> onTap;
  BoardTap tap;
  engine::Ref<GearInputController> followed;
  engine::Subscription pressed, released;
};
