/*
 * Logs a warning the first time its key is seen and drops repeats until an engine reset empties
 * the list of keys.
 */
#include "game/battle/troops/kinds/WarnOnce.h"

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"

namespace TroopKinds {

void WarnOnce(const std::string& key, const std::string& message) {
  static std::vector<std::string> reported;
  // The static initializer runs once, so repeated calls do not pile up reset hooks.
  static const bool hooked = [] {
    engine::AddResetHook([] { reported.clear(); });
    return true;
  }();
  (void)hooked;
  if (std::find(reported.begin(), reported.end(), key) != reported.end()) return;
  reported.push_back(key);
  engine::Log::Warning(message);
}

}  // namespace TroopKinds
