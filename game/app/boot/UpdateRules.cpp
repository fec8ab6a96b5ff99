/*
 * Turns a version string into a comparable form and looks it up in three lists. The lookups
 * compare plain text, so GetUpdateType relies on its caller to pass a string that CanonicalVersion
 * has produced.
 */
#include "game/app/boot/UpdateRules.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace UpdateRules {

// Cuts the text at each dot and rebuilds it from the parsed numbers: "2.010.3" is read as 2, 10
// and 3 and gives "2.10.3". A single number such as "7" fails the minimum of two parts after the
// loop.
std::optional<std::string> CanonicalVersion(std::string_view version) {
  std::string canonical;
  int parts = 0;
  size_t start = 0;
  while (true) {
    size_t dot = version.find('.', start);
    std::string_view part = version.substr(start, dot == std::string_view::npos ? version.size() - start : dot - start);
    int32_t number = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    // Each condition stops a different input: an empty part "1..2" or "1.2.", a parse error a
    // letter or a number beyond 32 bits, the end check trailing text as in "4b", and the sign
    // check "-1", which from_chars accepts.
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || number < 0) return std::nullopt;
    if (++parts > 4) return std::nullopt;
    if (!canonical.empty()) canonical += '.';
    canonical += std::to_string(number);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts < 2) return std::nullopt;
  return canonical;
}

bool ContainVersion(const std::string& version, const std::vector<std::string>& versions) {
  return std::ranges::find(versions, version) != versions.end();
}

UpdateRequestType GetUpdateType(const std::string& canonicalVersion, const std::vector<std::string>& skip,
                                const std::vector<std::string>& force, const std::vector<std::string>& flexible) {
  if (ContainVersion(canonicalVersion, skip)) return UpdateRequestType::NONE;
  if (ContainVersion(canonicalVersion, force)) return UpdateRequestType::FORCE_UPDATE;
  if (ContainVersion(canonicalVersion, flexible)) return UpdateRequestType::FLEXIBLE_UPDATE;
  return UpdateRequestType::NONE;
}

}  // namespace UpdateRules
