/*
 * Decodes, checks and writes UTF-8 one code point at a time. Next holds all the rules of validity,
 * and IsValid calls it only where its eight-byte test for ASCII does not apply.
 */
#include "engine/text/Utf8.h"

#include <cstring>

namespace engine::Utf8 {

// `at` must lie inside the text: the lead byte is read before any length check.
long Next(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (length == 0 || at + length > text.size()) return -1;
  // The shift leaves the lead byte's payload: 0x1f for two bytes, 0x0f for three, 0x07 for four.
  uint32_t cp = length == 1 ? lead : lead & (0x7f >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next >> 6) != 2) return -1;
    cp = (cp << 6) | (next & 0x3f);
  }
  // Indexed by length, this refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two
  // bytes must reach.
  static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || (cp >= 0xd800 && cp < 0xe000) || cp > 0x10ffff) return -1;
  at += length;
  return static_cast<long>(cp);
}

bool IsValid(std::string_view text) {
  constexpr uint64_t kHighBits = 0x8080808080808080;
  for (size_t at = 0; at < text.size();) {
    uint64_t word;
    if (at + sizeof word <= text.size()) {
      // memcpy because the position may be unaligned; a word with any high bit set falls through
      // to Next.
      std::memcpy(&word, text.data() + at, sizeof word);
      if ((word & kHighBits) == 0) {
        at += sizeof word;
        continue;
      }
    }
    if (Next(text, at) < 0) return false;
  }
  return true;
}

void Append(std::string& out, uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    // U+20AC is written as E2 82 AC.
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

}  // namespace engine::Utf8
