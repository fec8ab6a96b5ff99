/*
 * Formats log lines with a module and tag prefix and passes them to the engine log. Errors are
 * written unconditionally, while debug lines depend on a stored level.
 */
#include "game/core/platform/OrvaneLog.h"

#include <fmt/format.h>

#include "engine/io/Preferences.h"
#include "engine/log/Log.h"

namespace OrvaneLog {
namespace {

constexpr int32_t kDebugLevel = 3;

const char* ModuleName(Module module) {
  switch (module) {
    case Module::ADS: return "ADS";
    case Module::ANALYTICS: return "ANALYTICS";
    case Module::COMMON: return "COMMON";
    case Module::NONE: break;
  }
  // Also covers numbers that match no enumerator.
  return "NONE";
}

std::string Line(Module module, const std::string& tag, const std::string& message) {
  return fmt::format("{0}/{1}/{2}: {3}", "OrvanePimentra", ModuleName(module), tag, message);
}

}  // namespace

void LogError(Module module, const std::string& tag, const std::string& message) {
  engine::Log::Error(Line(module, tag, message));
}

void LogDebug(Module module, const std::string& tag, const std::string& message) {
  // Read on each call, so a changed level applies to the next line. A missing preference reads as
  // 0 and 0 < 3 drops the line; 3 lets it through. Returning early also skips the formatting.
  if (engine::Preferences::GetInt("OrvaneLogLevel2", 0) < kDebugLevel) return;
  engine::Log::Info(Line(module, tag, message));
}

}  // namespace OrvaneLog
