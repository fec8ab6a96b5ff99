#pragma once
// The SDK's logger. Lines read "OrvanePimentra/<module>/<tag>: <message>".
// Debug lines pass only when the preference "OrvaneLogLevel2" is 3 or more.
#include <cstdint>
#include <string>

namespace OrvaneLog {

enum class Module : int32_t { NONE = 0, ADS = 1, ANALYTICS = 2, COMMON = 128 };

void LogError(Module module, const std::string& tag, const std::string& message);
void LogDebug(Module module, const std::string& tag, const std::string& message);

}  // namespace OrvaneLog
