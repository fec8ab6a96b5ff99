#pragma once
// Unicode character classes of code points, as the Unicode character
// database gives them.
#include <cstdint>

namespace engine::Unicode {

// General category L (any letter) or N (any number: decimal digits, letter
// numbers such as Roman numerals, other numbers such as superscripts).
bool IsLetterOrNumber(uint32_t codePoint);
// The White_Space property (spaces, tabs, line breaks, the ideographic space...).
bool IsWhiteSpace(uint32_t codePoint);

}  // namespace engine::Unicode
