/*
 * Every message ends up in Write, which under one mutex copies it to each registered LogCapture
 * and then prints it through spdlog if the console's switch and lowest level let it pass. The Log
 * functions choose the level, and the console settings do not affect what captures receive. The
 * mutex is not recursive, so code that holds it must not call Write or the setters.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;  // entries may come from worker threads (web requests)
  std::vector<LogCapture*> captures;
  std::shared_ptr<spdlog::logger> console;
  LogLevel consoleLowest = LogLevel::Log;
  bool consoleEnabled = true;

  LogState() {
    console = spdlog::stderr_color_mt("brassmoor");
    console->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    // The logger itself lets all levels through, which leaves the filtering to Write.
    console->set_level(spdlog::level::trace);
    const char* test = std::getenv("BRASSMOOR_TEST");
    const char* verbose = std::getenv("BRASSMOOR_LOG");
    // BRASSMOOR_TEST counts with any non-empty text, even "0". Of BRASSMOOR_LOG only the first
    // character is looked at, so "1" and "10" both keep the console on.
    if (test && *test && !(verbose && *verbose == '1')) consoleEnabled = false;
  }
};

LogState& State() {
  // Built on first use, and only once even when several threads arrive together, so the logger's
  // name is registered a single time.
  static LogState state;
  return state;
}

spdlog::level::level_enum SpdLevel(LogLevel level) {
  switch (level) {
    case LogLevel::Log: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Exception: return spdlog::level::critical;
  }
  return spdlog::level::info;
}

}  // namespace

void Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  for (LogCapture* capture : state.captures) capture->entries_.push_back({level, std::string(text)});
  // The comparison relies on LogLevel being declared from mildest to gravest. The text goes in as
  // an argument of "{}", so braces in a message are not read as a format.
  if (state.consoleEnabled && level >= state.consoleLowest)
    state.console->log(SpdLevel(level), "{}", text);
}

namespace Log {

void Info(std::string_view message) { Write(LogLevel::Log, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }
void Exception(const std::exception& error) { Write(LogLevel::Exception, error.what()); }
void Exception(const std::exception_ptr& error) {
  // Rethrowing a null pointer is undefined, so an empty one writes nothing.
  if (!error) return;
  try {
    // What the pointer holds can only be examined by throwing it again; something like a thrown
    // int has no message and ends in the catch-all.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Exception(e);
  } catch (...) {
    Write(LogLevel::Exception, "Unknown exception");
  }
}

void SetConsoleLevel(LogLevel lowest) {
  std::lock_guard lock(State().mutex);
  State().consoleLowest = lowest;
}

void SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().consoleEnabled = enabled;
}

}  // namespace Log

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  // Taking the lock waits for a Write in progress, and once the address is gone no later Write can
  // reach this object. The search goes by address, so captures may end in any order.
  std::lock_guard lock(State().mutex);
  auto& captures = State().captures;
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> texts;
  for (const auto& e : entries_)
    if (e.level == level) texts.push_back(e.text);
  return texts;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level && e.text.find(fragment) != std::string::npos;
  });
}

size_t LogCapture::Count(LogLevel level) const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.level == level; });
}

}  // namespace engine
