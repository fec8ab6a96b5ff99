#include "game/items/rewards/DropRange.h"

#include <limits>

namespace DropRangeExtension {

double Randomize(const DropRange& range, RewardRandom& random) {
  if (!std::isfinite(range.Min) || !std::isfinite(range.Max)) return 0;
  double low = std::trunc(range.Min), high = std::trunc(range.Max);
  if (high <= low) return low;
  constexpr double kIntMin = std::numeric_limits<int32_t>::min(), kIntMax = std::numeric_limits<int32_t>::max();
  if (low >= kIntMin && high <= kIntMax) return random.Range(static_cast<int32_t>(low), static_cast<int32_t>(high));
  // Past the 32-bit draw: spread a uniform value over the span, still below Max.
  double drawn = std::floor(low + static_cast<double>(random.Value()) * (high - low));
  return std::min(drawn, high - 1);
}

}  // namespace DropRangeExtension
