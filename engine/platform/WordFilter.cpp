#include "engine/platform/WordFilter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine::Platform {

namespace {
// Lower-case ASCII; other bytes stay as they are.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Bad words, then the pieces that make a name a domain name.
constexpr std::array<std::string_view, 9> kBlocked{"fuck", "shit", "bitch", "cunt", "nazi",
                                                    "www", "http", "dotcom", "_com"};
}  // namespace

bool ContainsBlockedWords(std::string_view text) {
  const std::string lower = Lower(text);
  return std::any_of(kBlocked.begin(), kBlocked.end(),
                     [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

}  // namespace engine::Platform
