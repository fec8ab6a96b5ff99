/*
 * Stores custom keys and handled exceptions in one shared state, which a reset hook added on first
 * access replaces with an empty one.
 */
#include "engine/platform/CrashReports.h"

#include <map>

#include "engine/loop/Player.h"

namespace engine::CrashReports {

namespace {
struct State {
  std::map<std::string, std::string> keys;
  std::vector<std::string> exceptions;
};
State& S() {
  static State state;
  static const bool registered = (AddResetHook([] { state = {}; }), true);
  (void)registered;
  return state;
}
std::map<std::string, std::string>& Keys() { return S().keys; }
}  // namespace

void Subscribe(const std::function<void(bool)>& done) {
  // Runs inside this call, before it returns; an empty callback is skipped.
  if (done) done(true);
}

void SetCustomData(const std::string& key, std::string value) { Keys()[key] = std::move(value); }

void LogException(std::string message) { S().exceptions.push_back(std::move(message)); }
const std::vector<std::string>& Exceptions() { return S().exceptions; }

std::optional<std::string> CustomData(const std::string& key) {
  auto found = Keys().find(key);
  // Returns a copy, and keeps an absent key distinct from one set to an empty text.
  return found == Keys().end() ? std::nullopt : std::optional<std::string>(found->second);
}

}  // namespace engine::CrashReports
