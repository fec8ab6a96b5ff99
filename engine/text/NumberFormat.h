#pragma once
// Numbers as text, the way the invariant culture writes them: "." as the
// decimal point, "," between groups of three, "-" before negatives, "E+15"
// style exponents. Format strings are the familiar standard ones ("F2", "N0",
// "D3", "P1", "E2", "G", "R", "X8") and custom patterns ("0.00", "00",
// "#,##0", "0.#", "0%", "pos;neg;zero").
//
// Rounding: standard formats round the exact binary value, half away from
// zero on its decimal digits; custom patterns first take 15 significant digits
// of a double (7 of a float), so 2.675 with "0.00" shows 2.68. Without a
// format a float or double is written with the fewest digits that read back
// to the same value (0.1f is "0.1"), in exponent form from 1E+15 (1E+07 for
// floats) and below 1E-04.
//
// A malformed standard format ("Q", "F1000") throws FormatException.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::Strings {

std::string ToString(int32_t value, std::string_view format = {});
std::string ToString(int64_t value, std::string_view format = {});
std::string ToString(double value, std::string_view format = {});
std::string ToString(float value, std::string_view format = {});

}  // namespace engine::Strings
