/*
 * Creates, prints and reads 16-byte identifiers. The bytes are stored in the order their digits
 * are written, so ToString and Parse mirror each other, both placing hyphens before bytes 4, 6, 8
 * and 10.
 */
#include "engine/text/Guid.h"

#include <openssl/rand.h>

#include <random>

#include "engine/core/Exceptions.h"

namespace engine {

Guid Guid::NewGuid() {
  std::array<uint8_t, 16> bytes{};
  // RAND_bytes returns 1 only on success; any other result means the buffer must be filled another
  // way.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    std::random_device device;  // the secure source failed: the OS source still is one
    for (auto& b : bytes) b = static_cast<uint8_t>(device());
  }
  // Keeps the low four bits and sets the high ones: AB becomes 4B, so the third group starts with
  // 4.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  // Sets the top two bits to 10: FF becomes BF, so the fourth group starts with 8, 9, a or b.
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 1
  return Guid(bytes);
}

std::string Guid::ToString(std::string_view format) const {
  static constexpr char hex[] = "0123456789abcdef";
  char f = format.empty() ? 'D' : format[0];
  // Longer formats are refused even when their first letter is valid, such as "DD".
  if (format.size() > 1 || (f != 'D' && f != 'd' && f != 'N' && f != 'n' && f != 'B' && f != 'b' &&
                            f != 'P' && f != 'p'))
    throw FormatException("Format string can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\", \"b\".");
  bool hyphens = f != 'N' && f != 'n';
  std::string out;
  if (f == 'B' || f == 'b') out += '{';
  if (f == 'P' || f == 'p') out += '(';
  for (size_t i = 0; i < bytes_.size(); ++i) {
    if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) out += '-';
    out += hex[bytes_[i] >> 4];
    out += hex[bytes_[i] & 0xF];
  }
  if (f == 'B' || f == 'b') out += '}';
  if (f == 'P' || f == 'p') out += ')';
  return out;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
  // Brackets are accepted only as a matching pair around the hyphenated form, 36 + 2 characters.
  if (text.size() == 38 && ((text.front() == '{' && text.back() == '}') ||
                            (text.front() == '(' && text.back() == ')')))
    text = text.substr(1, 36);
  // Fixing the length at 36 or 32 here keeps every text[pos] below in range: 32 digits, plus 4
  // hyphens in the longer form.
  bool hyphens = text.size() == 36;
  if (!hyphens && text.size() != 32) return std::nullopt;
  std::array<uint8_t, 16> bytes{};
  size_t pos = 0;
  for (size_t i = 0; i < 16; ++i) {
    if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) {
      if (text[pos] != '-') return std::nullopt;
      ++pos;
    }
    int value = 0;
    for (int k = 0; k < 2; ++k) {
      char c = text[pos++];
      int digit = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
      if (digit < 0) return std::nullopt;
      // The high digit comes first: "a5" gives 10 * 16 + 5 = 165.
      value = value * 16 + digit;
    }
    bytes[i] = static_cast<uint8_t>(value);
  }
  return Guid(bytes);
}

}  // namespace engine
