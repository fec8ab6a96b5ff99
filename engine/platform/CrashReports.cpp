#include "engine/platform/CrashReports.h"

#include <map>

#include "engine/loop/Player.h"

namespace engine::CrashReports {

namespace {
std::map<std::string, std::string>& Keys() {
  static std::map<std::string, std::string> keys;
  static const bool registered = (AddResetHook([] { keys.clear(); }), true);
  (void)registered;
  return keys;
}
}  // namespace

void Subscribe(const std::function<void(bool)>& done) {
  if (done) done(true);
}

void SetCustomData(const std::string& key, std::string value) { Keys()[key] = std::move(value); }

std::optional<std::string> CustomData(const std::string& key) {
  auto found = Keys().find(key);
  return found == Keys().end() ? std::nullopt : std::optional<std::string>(found->second);
}

}  // namespace engine::CrashReports
