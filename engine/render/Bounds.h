/*
 * Stores a box as centre and size and derives its corners on demand, so growing it converts to
 * corners and back.
 */
#pragma once
// An axis-aligned box by centre and size.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 size;

  Vector3 extents() const { return size / 2; }
  Vector3 min() const { return center - extents(); }
  Vector3 max() const { return center + extents(); }
  static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) / 2, hi - lo}; }
  // Grows to hold `other` too.
  void Encapsulate(const Bounds& other) {
    // On x, a box 0..2 grown by a point at 5 becomes 0..5: centre 2.5, size 5.
    Vector3 lo = min(), hi = max(), olo = other.min(), ohi = other.max();
    *this = FromMinMax({std::min(lo.x, olo.x), std::min(lo.y, olo.y), std::min(lo.z, olo.z)},
                       {std::max(hi.x, ohi.x), std::max(hi.y, ohi.y), std::max(hi.z, ohi.z)});
  }
  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
