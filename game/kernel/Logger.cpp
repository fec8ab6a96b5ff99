/*
 * Puts the tag in front of the message and hands the result to the engine's log at the matching
 * severity; exceptions are passed on without a tag.
 */
#include "game/kernel/Logger.h"

#include "engine/log/Log.h"

namespace {
std::string Tagged(const std::string& message, const std::string& tag) {
  // Tag "Shop" and message "ready" give "[Shop] ready".
  return tag.empty() ? message : "[" + tag + "] " + message;
}
}  // namespace

void EngineLogger::Log(const std::string& message, const std::string& tag) {
  engine::Log::Info(Tagged(message, tag));
}
void EngineLogger::LogError(const std::string& message, const std::string& tag) {
  engine::Log::Error(Tagged(message, tag));
}
void EngineLogger::LogWarning(const std::string& message, const std::string& tag) {
  engine::Log::Warning(Tagged(message, tag));
}
void EngineLogger::LogException(const std::exception& exception) { engine::Log::Exception(exception); }
