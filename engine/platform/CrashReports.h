#pragma once
// The crash reporter, as a local stand-in: its initialisation has always
// finished (successfully), and the custom keys it would attach to a crash
// report are kept so tests and the debug tools can read them. Emptied by an
// engine reset.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::CrashReports {
// Calls `done` with whether initialisation succeeded, once it has ended (here: at once).
void Subscribe(const std::function<void(bool succeeded)>& done);
void SetCustomData(const std::string& key, std::string value);
std::optional<std::string> CustomData(const std::string& key);
// A handled exception the report would carry; kept in order for tests.
void LogException(std::string message);
const std::vector<std::string>& Exceptions();
}  // namespace engine::CrashReports
