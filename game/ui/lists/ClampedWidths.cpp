/*
 * Computes the widths of a row of children as plain arithmetic, with no access to the layout
 * objects. Of folds the global limits into a child's own widths, and both Inputs and Solve build
 * on its result. Solve starts every child at its clamped preferred width, then lets either Shrink
 * or Grow adjust the widths in place, depending on whether the row overflows.
 */
#include "game/ui/lists/ClampedWidths.h"

#include <algorithm>

namespace ClampedWidths {

namespace {

constexpr float kTolerance = 0.0001f;
constexpr int kShrinkPasses = 6;
constexpr int kGrowPasses = 12;

float Sum(const std::vector<float>& values) {
  float total = 0;
  for (float v : values) total += v;
  return total;
}

// Takes the overflow from the children in proportion to their slack above the minimum. Widths 100
// and 60 with minimums of 40 and an overflow of 40 have slack 60 and 20, so they lose 30 and 10.
// If the minimums alone do not fit, the row stays too wide.
void Shrink(std::vector<float>& width, const std::vector<Limits>& limits, float spacingTotal,
            float available) {
  float overflow = spacingTotal + Sum(width) - available;
  for (int pass = 0; pass < kShrinkPasses; ++pass) {
    float shrinkable = 0;
    for (size_t i = 0; i < width.size(); ++i) shrinkable += std::max(0.0f, width[i] - limits[i].minW);
    if (shrinkable <= kTolerance) return;
    for (size_t i = 0; i < width.size(); ++i) {
      const float slack = width[i] - limits[i].minW;
      if (slack > 0) width[i] -= std::min(overflow * slack / shrinkable, slack);
    }
    overflow = std::max(0.0f, spacingTotal + Sum(width) - available);
    if (overflow <= kTolerance) return;
  }
}

// Shares are taken from the spare width at the start of each pass, so equal
// weights get equal shares; what a capped child could not take is handed out
// again in the next pass.
void Grow(std::vector<float>& width, const std::vector<Limits>& limits, float extra,
          bool redistributeExtra) {
  std::vector<float> room(width.size());
  // Without a global maximum the room is infinite and stays so after subtraction, so that child
  // takes its full share.
  for (size_t i = 0; i < width.size(); ++i) room[i] = std::max(0.0f, limits[i].maxW - width[i]);
  for (int pass = 0; pass < kGrowPasses && extra > kTolerance; ++pass) {
    float weightSum = 0;
    for (size_t i = 0; i < width.size(); ++i)
      if (room[i] > 0 && limits[i].flexW > 0) weightSum += limits[i].flexW;
    if (weightSum <= kTolerance) return;
    const float spare = extra;
    bool everyShareTaken = true;
    for (size_t i = 0; i < width.size(); ++i) {
      if (room[i] <= 0 || limits[i].flexW <= 0) continue;
      // Spare 90 with weights 1 and 2 gives shares of 30 and 60. If the second child has room for
      // only 20, 40 is left, which the first can take in the next pass when redistribution is on.
      const float share = spare * limits[i].flexW / weightSum;
      const float give = std::min(share, room[i]);
      width[i] += give;
      room[i] -= give;
      extra -= give;
      if (give < share - kTolerance) everyShareTaken = false;
    }
    if (everyShareTaken || !redistributeExtra) return;
  }
}

}  // namespace

Limits Of(const Child& child, const ClampedWidthSettings& settings) {
  Limits l;
  l.minW = settings.globalMinChildWidth > 0 ? std::max(child.min, settings.globalMinChildWidth) : child.min;
  // A child's minimum beats the global maximum: minimum 120 under a cap of 100 gives maxW 120.
  // This keeps minW <= maxW, which std::clamp in Solve requires.
  l.maxW = settings.globalMaxChildWidth > 0 ? std::max(l.minW, settings.globalMaxChildWidth) : Unbounded;
  // Capped from above only, so it may still lie below minW; Inputs and Solve each raise it.
  l.prefW = std::min(child.preferred, l.maxW);
  l.flexW = settings.childForceExpandWidth && child.flexible < 1 ? 1.0f : child.flexible;
  return l;
}

Totals Inputs(const std::vector<Child>& children, float horizontalPadding, float spacing,
              const ClampedWidthSettings& settings) {
  Totals t{horizontalPadding, horizontalPadding, 0};
  for (size_t i = 0; i < children.size(); ++i) {
    const Limits l = Of(children[i], settings);
    t.min += l.minW;
    t.preferred += std::max(l.minW, l.prefW);
    t.flexible += l.flexW;
    if (i + 1 < children.size()) {
      t.min += spacing;
      t.preferred += spacing;
    }
  }
  return t;
}

std::vector<float> Solve(const std::vector<Child>& children, float available, float spacing,
                         const ClampedWidthSettings& settings) {
  if (children.empty()) return {};
  std::vector<Limits> limits;
  std::vector<float> width;
  for (const Child& child : children) {
    limits.push_back(Of(child, settings));
    width.push_back(std::clamp(limits.back().prefW, limits.back().minW, limits.back().maxW));
  }
  const float spacingTotal = spacing * static_cast<float>(children.size() - 1);
  const float total = Sum(width);
  // An exact fit goes to Grow with nothing to hand out and leaves the widths as they are.
  if (spacingTotal + total > available) {
    Shrink(width, limits, spacingTotal, available);
  } else {
    Grow(width, limits, available - (spacingTotal + total), settings.redistributeExtra);
  }
  return width;
}

}  // namespace ClampedWidths
