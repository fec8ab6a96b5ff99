/*
 * Converts colours to hexadecimal digits and back, one pair of digits per channel in the order
 * red, green, blue, alpha.
 */
#include "game/items/ColorText.h"

#include <algorithm>
#include <cmath>

namespace ColorText {
namespace {

// Clamping first keeps the result within 0..255, so both digit lookups in `ToHex` stay inside the
// table. 0.5 gives 127.5, which rounds to 128.
int ToByte(float channel) { return static_cast<int>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string ToHex(engine::Color color, bool withAlpha) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (float channel : {color.r, color.g, color.b, color.a}) {
    int byte = ToByte(channel);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  // Alpha is the last pair, so cutting to six characters drops just that.
  if (!withAlpha) out.resize(6);
  return out;
}

std::optional<engine::Color> Parse(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  // Both accepted lengths are even, so `text[i + 1]` below stays in range.
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < text.size(); i += 2) {
    int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "80" gives 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace ColorText
