#pragma once
// Numbers read from text with the invariant culture. Each Try form returns
// false (and leaves `out` alone) on any text it does not accept: no throw.
// Styles follow the familiar flags; white space is ASCII (tab to carriage
// return, and blank).
#include <cstdint>
#include <string_view>

namespace engine::Strings {

enum class NumberStyles : uint32_t {
  None = 0,
  AllowLeadingWhite = 1,
  AllowTrailingWhite = 2,
  AllowLeadingSign = 4,
  AllowDecimalPoint = 32,
  AllowThousands = 64,
  AllowExponent = 128,
  // White space at either end and a leading sign.
  Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
  // Integer plus a decimal point and an exponent.
  Float = Integer | AllowDecimalPoint | AllowExponent,
  // Float plus "," group separators in the integer part.
  FloatAndThousands = Float | AllowThousands,
};
constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
  return static_cast<NumberStyles>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool Has(NumberStyles styles, NumberStyles flag) {
  return (static_cast<uint32_t>(styles) & static_cast<uint32_t>(flag)) != 0;
}

// Out-of-range integers fail. Floating-point texts beyond the range give an
// infinity, as the platform's parser does; "Infinity", "-Infinity" and "NaN"
// are accepted.
[[nodiscard]] bool TryParse(std::string_view text, int32_t& out, NumberStyles styles = NumberStyles::Integer);
[[nodiscard]] bool TryParse(std::string_view text, int64_t& out, NumberStyles styles = NumberStyles::Integer);
[[nodiscard]] bool TryParse(std::string_view text, float& out,
                            NumberStyles styles = NumberStyles::FloatAndThousands);
[[nodiscard]] bool TryParse(std::string_view text, double& out,
                            NumberStyles styles = NumberStyles::FloatAndThousands);

// True for the characters the parser skips at either end.
constexpr bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// `text` without white space at either end.
std::string_view Trim(std::string_view text);
// Equal but for the case of ASCII letters (names of headers, members, enums).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine::Strings
