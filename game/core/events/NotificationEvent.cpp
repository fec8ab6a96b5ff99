#include "game/core/events/NotificationEvent.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

namespace {

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A random (version 4) GUID in its 36-character hyphenated form. Its own
// generator: naming an event must not consume a draw of the gameplay ones.
std::string NewGuid() {
  static std::mt19937_64 generator{std::random_device{}()};
  uint64_t high = generator(), low = generator();
  high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

}  // namespace

NotificationEvent::NotificationEvent(std::string name) : Name(IsBlank(name) ? NewGuid() : std::move(name)) {}
