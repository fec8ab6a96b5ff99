#pragma once
// An amount range of a drop; both ends scale together.
#include <cmath>
#include <cstdint>
#include <tuple>

#include "engine/json/Json.h"
#include "game/items/rewards/RewardRandom.h"

struct DropRange {
  double Min = 0;
  double Max = 0;

  constexpr DropRange() = default;
  constexpr DropRange(double min, double max) : Min(min), Max(max) {}
  constexpr explicit DropRange(double value) : Min(value), Max(value) {}
  static constexpr DropRange Zero() { return {0, 0}; }
  static constexpr DropRange One() { return {1, 1}; }

  constexpr DropRange operator*(double factor) const { return {Min * factor, Max * factor}; }
  // End by end: Min by Min, Max by Max.
  constexpr DropRange operator*(const DropRange& other) const { return {Min * other.Min, Max * other.Max}; }
  bool operator==(const DropRange&) const = default;

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Min", &DropRange::Min), Field("Max", &DropRange::Max)};
  }
};

namespace DropRangeExtension {
// A whole number drawn uniformly from the truncated Min (included) to the
// truncated Max (excluded): (1, 3) gives 1 or 2. When both truncate to the same
// value, or Max lies below Min, the truncated Min; a non-finite end gives 0.
double Randomize(const DropRange& range, RewardRandom& random);
}  // namespace DropRangeExtension
