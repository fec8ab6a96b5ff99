#pragma once
// The context's logger. Game code logs through it with a tag naming the writer.
#include <exception>
#include <string>

namespace Interfaces {
class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void Log(const std::string& message, const std::string& tag = "") = 0;
  virtual void LogError(const std::string& message, const std::string& tag = "") = 0;
  virtual void LogWarning(const std::string& message, const std::string& tag = "") = 0;
  virtual void LogException(const std::exception& exception) = 0;
};
}  // namespace Interfaces

// Writes "[" + tag + "] " + message (or the message alone) to the engine's log.
class EngineLogger final : public Interfaces::ILogger {
 public:
  void Log(const std::string& message, const std::string& tag = "") override;
  void LogError(const std::string& message, const std::string& tag = "") override;
  void LogWarning(const std::string& message, const std::string& tag = "") override;
  void LogException(const std::exception& exception) override;
};
