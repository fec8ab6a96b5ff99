#pragma once
// Padding and the nine-anchor child alignment shared by the virtualised lists.
#include <cstdint>
#include <string>

struct Padding {
  int32_t left = 0, right = 0, top = 0, bottom = 0;
};

namespace Alignment {

// Anchors 0..8 row by row: upper left, upper centre, upper right, middle
// left ... lower right. Factors are 0, 0.5 or 1 of the free space.
inline float HorizontalFactor(int32_t anchor) { return static_cast<float>(anchor % 3) * 0.5f; }
inline float VerticalFactor(int32_t anchor) { return static_cast<float>(anchor / 3) * 0.5f; }

// Offset of a block of `required` units inside `contentSize` units with
// `paddingSum` units of padding on the axis: the free space times the
// alignment factor, plus the leading (left or top) padding.
inline float AlignOffset(float contentSize, float paddingSum, float required, float factor,
                         float leadPadding) {
  return (contentSize - (paddingSum + required)) * factor + leadPadding;
}

// An anchor outside 0..8 is logged (with the owner's name) and read as 0.
int32_t Checked(int32_t anchor, const std::string& owner);

}  // namespace Alignment
