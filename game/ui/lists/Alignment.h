#pragma once
// The nine-anchor child alignment of the virtualised lists, with the same
// factors as the layout groups: 0, 0.5 or 1 of the free space on each axis.
#include <cstdint>

#include "engine/ui/LayoutGroup.h"

namespace Alignment {

inline float HorizontalFactor(engine::TextAnchor anchor) {
  return static_cast<float>(static_cast<int32_t>(anchor) % 3) * 0.5f;
}
inline float VerticalFactor(engine::TextAnchor anchor) {
  return static_cast<float>(static_cast<int32_t>(anchor) / 3) * 0.5f;
}

// Offset of a block of `required` units inside `contentSize` units with
// `paddingSum` units of padding on the axis: the free space times the
// alignment factor, plus the leading (left or top) padding.
inline float AlignOffset(float contentSize, float paddingSum, float required, float factor, float leadPadding) {
  return (contentSize - (paddingSum + required)) * factor + leadPadding;
}

}  // namespace Alignment
