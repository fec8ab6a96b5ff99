#pragma once
// The update decision: the application's version in canonical form (numbers
// without leading zeros joined by dots) looked up, as exact text, in the skip,
// force and flexible lists; the skip list wins over both others and the force
// list over the flexible one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class UpdateRequestType { NONE = 0, FORCE_UPDATE = 1, FLEXIBLE_UPDATE = 2 };

namespace UpdateRules {
// "01.4.2" gives "1.4.2"; nothing unless two to four dot-separated
// non-negative integers.
std::optional<std::string> CanonicalVersion(std::string_view version);
// Ordinal, case-sensitive: "1.4" does not match "1.4.0".
bool ContainVersion(const std::string& version, const std::vector<std::string>& versions);
UpdateRequestType GetUpdateType(const std::string& canonicalVersion, const std::vector<std::string>& skip,
                                const std::vector<std::string>& force, const std::vector<std::string>& flexible);
}  // namespace UpdateRules
