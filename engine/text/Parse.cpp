/*
 * Turns text into numbers in two stages that the four TryParse overloads share: Frame trims the
 * view and takes off the sign, then an integer or a floating-point template reads the rest and
 * must use it up to the end. The result grows in a local value and reaches the caller's variable
 * only once the whole text has passed. Trim and EqualsIgnoreCase stand apart from that path and
 * work on the views without allocating.
 */
#include "engine/text/Parse.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace engine::Strings {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

// ASCII letters only, whatever the process's locale. A case-insensitive JSON
// read compares each member's name with the record's fields: the C library's
// tolower for every character was a sixth of reading an offers document.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = a[i], y = b[i];
    if (x == y) continue;
    // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61), but it also turns '[' into '{'; the range
    // test below keeps such pairs of non-letters different.
    const char lower = static_cast<char>(x | 0x20);
    if (lower != static_cast<char>(y | 0x20) || lower < 'a' || lower > 'z') return false;
  }
  return true;
}

namespace {

// Strips the white space and the sign that the styles allow; false when
// white space is left that the styles refuse.
bool Frame(std::string_view& text, NumberStyles styles, bool& negative) {
  if (Has(styles, NumberStyles::AllowLeadingWhite))
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  if (Has(styles, NumberStyles::AllowTrailingWhite))
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  // The sign is looked for after the white space has gone: " -5" passes, while "- 5" leaves a
  // blank that the caller's digit test refuses.
  negative = false;
  if (Has(styles, NumberStyles::AllowLeadingSign) && !text.empty() &&
      (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A lone sign fails here; ParseInteger's loop would otherwise read the empty rest as 0.
  return !text.empty();
}

template <class I>
bool ParseInteger(std::string_view text, I& out, NumberStyles styles) {
  bool negative;
  if (!Frame(text, styles, negative)) return false;
  // Accumulate negatively so the lowest value parses.
  I value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    I digit = c - '0';
    constexpr I limit = std::numeric_limits<I>::min() / 10;
    constexpr I lastDigit = -(std::numeric_limits<I>::min() % 10);
    // For int32_t the limit is -214748364 and the last digit 8, so ...648 fits as a negative,
    // while a final 9 or a further digit is refused before the multiplication can overflow.
    if (value < limit || (value == limit && digit > lastDigit)) return false;
    value = value * 10 - digit;
  }
  if (!negative) {
    // 2147483648 without a minus gets this far, but the lowest value has no positive counterpart.
    if (value == std::numeric_limits<I>::min()) return false;
    value = -value;
  }
  out = value;
  return true;
}

template <class F>
bool ParseFloating(std::string_view text, F& out, NumberStyles styles) {
  bool negative;
  if (!Frame(text, styles, negative)) return false;
  // Matched in this exact case whatever the styles; a sign taken by Frame makes no difference to
  // NaN.
  if (text == "Infinity" || text == "NaN") {
    out = text == "NaN" ? std::numeric_limits<F>::quiet_NaN()
                        : (negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity());
    return true;
  }
  // Validate the shape, keeping only what from_chars reads.
  std::string clean;
  size_t i = 0;
  bool digits = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      clean += c;
      digits = true;
    } else if (c == ',' && Has(styles, NumberStyles::AllowThousands)) {
      // Separators are dropped wherever they stand among the integer digits: "1,2,3" reads as 123.
      continue;
    } else {
      break;
    }
  }
  if (i < text.size() && text[i] == '.' && Has(styles, NumberStyles::AllowDecimalPoint)) {
    clean += '.';
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      clean += text[i];
      digits = true;
    }
  }
  // ".5" and "5." both pass; a "." alone stops here.
  if (!digits) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E') && Has(styles, NumberStyles::AllowExponent)) {
    std::string exponent = "e";
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
    size_t start = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) exponent += text[i];
    if (i == start) return false;
    clean += exponent;
  }
  if (i != text.size()) return false;
  F value{};
  auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large becomes an infinity, too small zero, as the platform's parser does.
    bool huge = std::fabs(std::strtod(clean.c_str(), nullptr)) >= 1;
    // The double is needed only to tell the two cases apart: for a float, "1e39" is huge and
    // "1e-60" is not.
    value = huge ? std::numeric_limits<F>::infinity() : F(0);
  } else if (result.ec != std::errc() || result.ptr != clean.data() + clean.size()) {
    return false;
  }
  // The sign is put back last, so "-0" gives a negative zero.
  out = negative ? -value : value;
  return true;
}

}  // namespace

bool TryParse(std::string_view text, int32_t& out, NumberStyles styles) {
  return ParseInteger(text, out, styles);
}
bool TryParse(std::string_view text, int64_t& out, NumberStyles styles) {
  return ParseInteger(text, out, styles);
}
bool TryParse(std::string_view text, float& out, NumberStyles styles) {
  return ParseFloating(text, out, styles);
}
bool TryParse(std::string_view text, double& out, NumberStyles styles) {
  return ParseFloating(text, out, styles);
}

}  // namespace engine::Strings
