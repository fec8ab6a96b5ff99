#pragma once
// Tells a tap on one board object from a hold: a press and a release of the
// primary pointer, both on the object, less than `TapSeconds` apart in
// unscaled time. Polled once a frame from the board input's pointer.
#include <functional>
#include <limits>

#include "engine/core/Math.h"

class BoardTap {
 public:
  static constexpr double TapSeconds = 0.2;

  // True on the frame a tap on the object ends; `onObject` says whether the
  // pointer at a world position is on it (and off the interface).
  bool Poll(const std::function<bool(engine::Vector2)>& onObject);

 private:
  bool pointerWasDown = false;
  double beginTapTime = -std::numeric_limits<double>::infinity();
};
