#pragma once
// Numbers read from the texts of data tables and saves, with the invariant
// culture. White space at either end is ignored. Without a default, a text
// that does not parse logs "Cannot convert <text> to int" (float, double)
// and throws FormatException with that message.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Utility::StringExtensions {

// An optional sign and digits.
int32_t ToInt(std::string_view text, std::optional<int32_t> defaultValue = std::nullopt);
// Also a decimal point "." and an exponent; no group separators.
float ToFloat(std::string_view text, std::optional<float> defaultValue = std::nullopt);
double ToDouble(std::string_view text, std::optional<double> defaultValue = std::nullopt);

}  // namespace Utility::StringExtensions
