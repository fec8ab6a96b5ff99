#pragma once
// The level-filtered log of the server session and the storage: every line
// starts with "[Cairn] " and is written only at or above the level set by the
// session at its start (Error until then).
#include <string_view>

namespace CairnLog {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

void SetLevel(LogLevel level);
LogLevel Level();
void LogInfo(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

}  // namespace CairnLog
