#pragma once
// Numbers as text, the way the invariant culture writes them: "." as the
// decimal point, "," between groups of three, "-" before negatives, "E+15"
// style exponents. Format strings are the familiar standard ones ("F2", "N0",
// "D3", "P1", "E2", "G", "R", "X8") and custom patterns ("0.00", "00",
// "#,##0", "0.#", "0%", "pos;neg;zero").
//
// Rounding, by specifier (the game's shipped texts rely on these):
//   D, X        integers only: nothing to round.
//   F, N, P, E  every decimal digit of the exact binary value (double's
//               largest prints all 309 of its integer digits; zeros follow the
//               last exact one), half away from zero at the last digit shown
//               (P after multiplying by 100): 0.125 "F2" is 0.13, 2.675 "F2" is
//               2.67 because the double lies below the half. Integers keep all
//               their digits too (they are never passed through a double).
//   G with a precision: that many significant digits of the exact value, half
//               away from zero.
//   G without one, R, and no format: the fewest digits that read back to the
//               same value (0.1f is "0.1"), no rounding rule involved; exponent
//               form from 1E+15 (1E+07 for floats) and below 1E-04.
//   custom      first 15 significant digits of a double (7 of a float), half
//               away from zero, then half away from zero at the pattern's last
//               digit: 2.675 with "0.00" shows 2.68. Round half to even is
//               never used here; callers that need it round first. A negative
//               value keeps its minus sign when it rounds to zero (-0.001 with
//               "0.00" is "-0.00"), unless a section for negatives is given.
//               F, N, P and E show such a zero without the sign ("0.00").
//
// A precision runs from 0 to 999,999,999 and the text is as long as it asks;
// a malformed standard format ("Q", "F1000000000") throws FormatException.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::Strings {

std::string ToString(int32_t value, std::string_view format = {});
std::string ToString(int64_t value, std::string_view format = {});
std::string ToString(double value, std::string_view format = {});
std::string ToString(float value, std::string_view format = {});

}  // namespace engine::Strings
