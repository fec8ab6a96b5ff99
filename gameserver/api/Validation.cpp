#include "gameserver/api/Validation.h"

#include <algorithm>

namespace gameserver::validation {
namespace {

// The code point starting at `i`, moving `i` past it; -1 for bytes that are not
// UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
long NextCodePoint(std::string_view text, size_t& i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (length == 0 || i + length > text.size()) return -1;
  uint32_t cp = length == 1 ? c : c & (0x7f >> length);
  for (size_t k = 1; k < length; ++k) {
    unsigned char cc = static_cast<unsigned char>(text[i + k]);
    if ((cc >> 6) != 2) return -1;
    cp = (cp << 6) | (cc & 0x3f);
  }
  static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || (cp >= 0xd800 && cp < 0xe000) || cp > 0x10ffff) return -1;
  i += length;
  return static_cast<long>(cp);
}

// Code points of valid UTF-8, or -1 when the text is not valid UTF-8 or holds a control character.
long CountCharacters(const std::string& text) {
  long count = 0;
  for (size_t i = 0; i < text.size(); ++count) {
    long cp = NextCodePoint(text, i);
    if (cp < 0x20 || (cp >= 0x7f && cp < 0xa0)) return -1;
  }
  return count;
}

}  // namespace

bool IsUtf8Text(std::string_view text) {
  for (size_t i = 0; i < text.size();)
    if (NextCodePoint(text, i) <= 0) return false;
  return true;
}

bool IsDeviceId(const std::string& id) {
  return id.size() >= 10 && id.size() <= 128 &&
         std::all_of(id.begin(), id.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

bool IsEmail(const std::string& email) {
  if (email.size() < 3 || email.size() > 254) return false;
  size_t at = email.find('@');
  if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
  std::string domain = email.substr(at + 1);
  size_t dot = domain.find('.');
  if (dot == std::string::npos || dot == 0 || domain.back() == '.') return false;
  return std::all_of(email.begin(), email.end(), [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7f; });
}

std::string NormaliseEmail(const std::string& email) {
  std::string out = email;
  std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return out;
}

bool IsPassword(const std::string& password) { return password.size() >= 8 && password.size() <= 128; }

bool IsDisplayName(const std::string& name) {
  long count = CountCharacters(name);
  return count >= 1 && count <= 32 && name.find_first_not_of(' ') != std::string::npos;
}

bool IsCountryCode(const std::string& code) {
  return code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool IsShortText(const std::string& text, size_t maxBytes) {
  return !text.empty() && text.size() <= maxBytes && CountCharacters(text) > 0;
}

}  // namespace gameserver::validation
