#pragma once
// The width pass of the clamped horizontal layout: each child's width is held
// between a global minimum and maximum, then shrunk toward the children's
// minimums or grown by their flexible weights to fit the group's width. The
// work is bounded by 6 shrink and 12 grow passes.
#include <cstdint>
#include <limits>
#include <vector>

struct ClampedWidthSettings {
  // Above 0: every child's minimum width is at least this.
  float globalMinChildWidth = -1;
  // Above 0: no child is wider than this (nor narrower than its minimum).
  float globalMaxChildWidth = -1;
  // Keep handing out spare width after some children reached their cap.
  bool redistributeExtra = true;
  // The group's force-expand-width flag: every child weighs at least 1.
  bool childForceExpandWidth = false;
};

namespace ClampedWidths {

inline constexpr float Unbounded = std::numeric_limits<float>::infinity();

// A child's own layout widths.
struct Child {
  float min = 0, preferred = 0, flexible = 0;
};

// A child's widths after the global limits.
struct Limits {
  float minW = 0, maxW = Unbounded, prefW = 0, flexW = 0;
};
Limits Of(const Child& child, const ClampedWidthSettings& settings);

struct Totals {
  float min = 0, preferred = 0, flexible = 0;
  bool operator==(const Totals&) const = default;
};
// The group's horizontal layout input: padding plus the children's widths and
// the spacing between them.
Totals Inputs(const std::vector<Child>& children, float horizontalPadding, float spacing,
              const ClampedWidthSettings& settings);

// Each child's width for `available` units inside the padding.
std::vector<float> Solve(const std::vector<Child>& children, float available, float spacing,
                         const ClampedWidthSettings& settings);

}  // namespace ClampedWidths
