/*
 * Reports the device's territory from an override if one is set, else from the first non-empty
 * locale variable, parsed on each call; an engine reset clears the override.
 */
#include "engine/platform/SystemRegion.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/loop/Player.h"

namespace engine::Platform {

namespace {

std::optional<std::string>& Override() {
  static std::optional<std::string> region;
  static const bool registered = (AddResetHook([] { region.reset(); }), true);
  (void)registered;
  return region;
}

}  // namespace

std::string RegionOfLocale(std::string_view locale) {
  // The encoding must go first, or its dot would fail the letter check below.
  locale = locale.substr(0, locale.find_first_of(".@"));
  size_t separator = locale.find('_');
  if (separator == std::string_view::npos) return {};
  std::string region;
  for (char c : locale.substr(separator + 1)) {
    // One non-letter voids the whole region: "es_419" gives an empty string.
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return region;
}

std::string systemRegion() {
  if (const auto& region = Override()) return *region;
  for (const char* name : {"LC_ALL", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return RegionOfLocale(value);
  return {};
}

void SetSystemRegion(std::string region) { Override() = std::move(region); }

}  // namespace engine::Platform
