/*
 * Judges texts by their bytes or code points and changes none, apart from the e-mail normaliser,
 * which returns a copy. Display names and short texts share one counter that decodes UTF-8 and
 * answers -1 for bad input, so a lower bound on the count also refuses broken text.
 */
#include "gameserver/api/Validation.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace gameserver::validation {
namespace {

// Code points of valid UTF-8, or -1 when the text is not valid UTF-8 or holds a control character.
long CountCharacters(const std::string& text) {
  long count = 0;
  for (size_t i = 0; i < text.size(); ++count) {
    long cp = engine::Utf8::Next(text, i);
    if (cp < 0x20 || (cp >= 0x7f && cp < 0xa0)) return -1;
  }
  return count;
}

}  // namespace

bool IsUtf8Text(std::string_view text) {
  for (size_t i = 0; i < text.size();)
    if (engine::Utf8::Next(text, i) <= 0) return false;
  return true;
}

bool IsDeviceId(const std::string& id) {
  // Bytes from 0x80 up fail whether char is signed (negative) or unsigned (above 0x7e).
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
  // The cast lets bytes from 0x80 up pass; as signed chars they would be negative and fail.
  return std::all_of(email.begin(), email.end(), [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7f; });
}

std::string NormaliseEmail(const std::string& email) {
  std::string out = email;
  // Folds ASCII letters only, so the result does not depend on the locale.
  std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return out;
}

bool IsPassword(const std::string& password) { return password.size() >= 8 && password.size() <= 128; }

bool IsDisplayName(const std::string& name) {
  // Counts code points, so 32 characters may take up to 128 bytes.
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
