/*
 * Parses, prints and orders dotted versions, and decides from them whether a patch is due.
 */
#include "game/meta/patches/Patch.h"

#include <charconv>

std::optional<GameVersion> GameVersion::Parse(std::string_view text) {
  GameVersion version;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('.', start);
    std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    int32_t value = 0;
    auto [at, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Refuses an empty component ("6..0"), trailing characters ("6.0b"), a negative number and one
    // too big for int32.
    if (part.empty() || error != std::errc() || at != part.data() + part.size() || value < 0) return std::nullopt;
    version.parts.push_back(value);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (version.parts.size() > 4) return std::nullopt;
  return version;
}

std::string GameVersion::ToString() const {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i ? "." : "") + std::to_string(parts[i]);
  return text;
}

std::strong_ordering GameVersion::operator<=>(const GameVersion& other) const {
  for (size_t i = 0; i < std::max(parts.size(), other.parts.size()); ++i) {
    // A missing component counts as -1, so 6.0 sorts below 6.0.0: the first two components tie,
    // then -1 is less than 0.
    int32_t mine = i < parts.size() ? parts[i] : -1;
    int32_t theirs = i < other.parts.size() ? other.parts[i] : -1;
    if (mine != theirs) return mine <=> theirs;
  }
  return std::strong_ordering::equal;
}

// For target 6.0.0, game 6.1.0 and last patch 0.0.0 it applies; once 6.0.0 is the last patch, the
// strict comparison refuses it.
bool Patch::CanApply(const GameVersion& gameVersion, const GameVersion& lastPatchedVersion) const {
  return gameVersion >= _target && _target > lastPatchedVersion;
}
