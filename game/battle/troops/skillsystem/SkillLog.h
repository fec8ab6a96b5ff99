#pragma once
// Warnings and errors of the data-driven skills go through the context's
// logger when there is a context, else the engine's log.
#include <string>

namespace SkillLog {
void Warning(const std::string& message);
void Error(const std::string& message);
}  // namespace SkillLog
