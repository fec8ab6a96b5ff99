#include "game/meta/menu/profile/UsernameRules.h"

#include <algorithm>

#include "engine/platform/WordFilter.h"
#include "engine/text/Format.h"
#include "engine/text/Unicode.h"
#include "engine/text/Utf8.h"

namespace UsernameRules {

namespace {

constexpr uint32_t kUnderscore = '_';
constexpr uint32_t kFirstAstral = 0x10000;  // from here a code point takes two UTF-16 units

// The name's length in UTF-16 units and whether every code point may stand in a name.
struct Scan {
  int32_t length = 0;
  bool allowed = true;
};

Scan ScanName(std::string_view name) {
  Scan scan;
  for (size_t at = 0; at < name.size();) {
    const long codePoint = engine::Utf8::Next(name, at);
    if (codePoint < 0) {
      // A byte that is not UTF-8 counts as one unit and is no letter.
      ++at;
      ++scan.length;
      scan.allowed = false;
      continue;
    }
    const auto cp = static_cast<uint32_t>(codePoint);
    scan.length += cp >= kFirstAstral ? 2 : 1;
    scan.allowed = scan.allowed && (cp == kUnderscore || engine::Unicode::IsLetterOrNumber(cp));
  }
  return scan;
}

}  // namespace

std::string Trim(std::string_view text) {
  // The first and one past the last byte of the part between the white space.
  size_t begin = text.size();
  size_t end = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    const long codePoint = engine::Utf8::Next(text, at);
    if (codePoint < 0) ++at;  // a byte that is not UTF-8 is no white space
    else if (engine::Unicode::IsWhiteSpace(static_cast<uint32_t>(codePoint))) continue;
    begin = std::min(begin, start);
    end = at;
  }
  return begin < end ? std::string(text.substr(begin, end - begin)) : std::string();
}

bool ValidateUsername(std::string_view username, std::string& errorMessage, int32_t minLength, int32_t maxLength) {
  const Scan scan = ScanName(username);
  if (scan.length < minLength) errorMessage = engine::Strings::Format("Minimum {0} characters", minLength);
  else if (scan.length > maxLength) errorMessage = engine::Strings::Format("Max {0} characters", maxLength);
  else if (!scan.allowed || username.empty()) errorMessage = "Invalid characters (Only letters, numbers and _)";
  else if (engine::Platform::ContainsBlockedWords(username)) errorMessage = "Invalid username";
  else {
    errorMessage.clear();
    return true;
  }
  return false;
}

}  // namespace UsernameRules
