/*
 * Decodes the UTF-8 text to UTF-16 code units, then mixes the units at even positions into one
 * accumulator and those at odd positions into another, and joins the two at the end. The
 * arithmetic is unsigned so that overflow wraps in a defined way.
 */
#include "engine/text/TextHash.h"

#include <vector>

namespace engine {
namespace {

// UTF-8 to UTF-16 code units; a malformed sequence yields its lead byte.
std::vector<uint16_t> CodeUnits(std::string_view text) {
  std::vector<uint16_t> units;
  units.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    uint8_t lead = byte(i);
    int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : lead < 0x80 ? 0 : -1;
    uint32_t cp = extra <= 0 ? lead : lead & (0x3Fu >> extra);
    bool ok = extra >= 0;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    if (!ok) {
      // Only one byte is passed, so the bytes after a broken lead are decoded afresh.
      units.push_back(lead);
      ++i;
      continue;
    }
    i += static_cast<size_t>(extra) + 1;
    if (cp >= 0x10000) {
      // A surrogate pair: U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
      cp -= 0x10000;
      units.push_back(static_cast<uint16_t>(0xD800 + (cp >> 10)));
      units.push_back(static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      units.push_back(static_cast<uint16_t>(cp));
    }
  }
  return units;
}

}  // namespace

int32_t TextHash(std::string_view utf8) {
  std::vector<uint16_t> units = CodeUnits(utf8);
  uint32_t a1 = 5381, a2 = 5381;
  for (size_t i = 0; i < units.size(); i += 2) {
    a1 = (a1 * 33u) ^ units[i];
    if (i + 1 < units.size()) a2 = (a2 * 33u) ^ units[i + 1];
  }
  return static_cast<int32_t>(a1 + a2 * 1566083941u);
}

}  // namespace engine
