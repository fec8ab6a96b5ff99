#include "game/data/tutorial/TutorialTypes.h"

#include <charconv>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace {

std::optional<std::vector<int64_t>> ReadVersion(std::string_view text) {
  std::vector<int64_t> parts;
  size_t start = 0;
  while (true) {
    size_t dot = text.find('.', start);
    std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    int64_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0 ||
        value > INT32_MAX)
      return std::nullopt;
    parts.push_back(value);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  return parts;
}

// A text that does not read reruns its tutorial; saying so once per text keeps
// a bad template from filling the log at every menu entry.
void LogUnreadable(std::string_view text) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> said;
  std::lock_guard lock(mutex);
  if (said.insert(std::string(text)).second)
    engine::Log::Warning("Tutorial version \"" + std::string(text) + "\" does not read as a version");
}

}  // namespace

namespace TutorialVersions {

VersionRelation Compare(std::string_view completed, std::string_view current) {
  auto done = ReadVersion(completed);
  auto now = ReadVersion(current);
  if (!done) LogUnreadable(completed);
  if (!now) LogUnreadable(current);
  if (!done || !now) return VersionRelation::NewerMajor;
  // Lexicographic order with a missing component lower than any present one
  // is exactly the vectors' own order.
  if (*done == *now) return VersionRelation::Same;
  if (*done < *now && (*done)[0] == (*now)[0]) return VersionRelation::NewerMinor;
  return VersionRelation::NewerMajor;
}

}  // namespace TutorialVersions
