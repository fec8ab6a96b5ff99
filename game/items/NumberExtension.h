#pragma once
// The display format of every count: a letter suffix per factor of 1000 and
// at most `decimals` decimals, cut toward minus infinity, never rounded up
// (1999 shows 1.9K). The cut works on the number's decimal digits, so 2010
// with two decimals shows 2.01K (binary floating point would give 2.00999…
// and cut it to 2K), and no value is ever converted to an integer type, so
// 10^46 formats as well as 46.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace NumberExtension {

// "", "K", "M", "B", "T", "Q", "A", then "B" to "Z" with gaps; B, K and M
// come twice (1000^3 and 1000^7, 1000 and 1000^16, 1000^2 and 1000^18).
const std::vector<std::string>& FORMAT();

// NaN shows "NaN", infinities "Infinity" and "-Infinity". Negative values
// are never shortened (-1500 shows -1,500).
std::string Format(double value, int32_t decimals = 1);
// The float's own decimal digits (0.1f shows 0.1, not 0.100000001…).
std::string Format(float value, int32_t decimals = 1);
std::string Format(int32_t value, int32_t decimals = 1);
std::string FormatNumber(double number, int32_t decimals = 1);
// `suffixes` is one text split at every "."; its first part is the suffix of
// values below 1000.
std::string FormatNumber(double number, std::string_view suffixes, int32_t decimals = 1);
std::string FormatNumber(double number, int32_t decimals, const std::vector<std::string>& table);

}  // namespace NumberExtension
