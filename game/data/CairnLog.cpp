/*
 * Keeps one process-wide threshold and hands a line to the engine log, with its prefix, when its
 * level reaches it.
 */
#include "game/data/CairnLog.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"

namespace CairnLog {
namespace {
LogLevel& Current() {
  static LogLevel level = LogLevel::Error;
  return level;
}
[[maybe_unused]] const bool resetHooked = [] {
  engine::AddResetHook([] { Current() = LogLevel::Error; });
  return true;
}();
std::string Line(std::string_view message) { return "[Cairn] " + std::string(message); }
}  // namespace

void SetLevel(LogLevel level) { Current() = level; }
LogLevel Level() { return Current(); }

void LogInfo(std::string_view message) {
  // With the level at Warning (1), Info (0) fails 1 <= 0 and is dropped while Error (2) passes;
  // None (3) silences all three.
  if (Current() <= LogLevel::Info) engine::Log::Info(Line(message));
}
void LogWarning(std::string_view message) {
  if (Current() <= LogLevel::Warning) engine::Log::Warning(Line(message));
}
void LogError(std::string_view message) {
  if (Current() <= LogLevel::Error) engine::Log::Error(Line(message));
}

}  // namespace CairnLog
