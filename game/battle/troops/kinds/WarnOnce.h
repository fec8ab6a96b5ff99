#pragma once
// The kinds' warning said once per battle, on its own so that the skills and
// the skill system that share it need not see the kinds.
#include <string>

namespace TroopKinds {
// Logs `message` once per battle for `key` (an engine reset forgets what was logged).
void WarnOnce(const std::string& key, const std::string& message);
}  // namespace TroopKinds
