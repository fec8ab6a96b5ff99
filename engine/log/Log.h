#pragma once
// The engine's log: four levels (log, warning, error, exception) on spdlog.
// Tests read what was written through a `LogCapture`.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error, Exception };

struct LogEntry {
  LogLevel level;
  std::string text;
};

namespace Log {

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
// Writes the exception as it is: its message, nothing added.
void Exception(const std::exception& error);
void Exception(const std::exception_ptr& error);

// How much reaches standard error. Tests keep it quiet unless
// BRASSMOOR_LOG=1 is set; the game prints everything.
void SetConsoleLevel(LogLevel lowest);
void SetConsoleEnabled(bool enabled);

}  // namespace Log

// Records every entry written while it lives. Captures nest; each sees all.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  // Entries of one level, in order.
  std::vector<std::string> Texts(LogLevel level) const;
  // True when some entry of that level contains `fragment`.
  bool Contains(LogLevel level, std::string_view fragment) const;
  size_t Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  friend void Write(LogLevel, std::string_view);
  std::vector<LogEntry> entries_;
};

}  // namespace engine
