/*
 * Keeps the tokens in a set, so a token is held or not, without a count: two disables under
 * "popup" are undone by one enable.
 */
#include "game/kernel/TokenHandler.h"

#include "engine/log/Log.h"

bool TokenHandler::DisableWithToken(const std::string& token) {
  if (token.empty()) return false;
  bool added = _tokens.insert(token).second;
  // Called on a repeated token too, then with false: the argument says whether the set changed.
  if (OnStateChanged) OnStateChanged(added);
  if (EnableLogging) LogActiveTokens();
  return added;
}

bool TokenHandler::EnableWithToken(const std::string& token) {
  if (token.empty()) return false;
  bool removed = _tokens.erase(token) > 0;
  if (OnStateChanged) OnStateChanged(removed);
  if (EnableLogging) LogActiveTokens();
  return removed;
}

void TokenHandler::LogActiveTokens() const {
  if (_tokens.empty()) {
    engine::Log::Info("No tokens.");
    return;
  }
  std::string text = "[" + _name + "] tokens: ";
  bool first = true;
  for (const auto& token : _tokens) {
    if (!first) text += "\n";
    text += token;
    first = false;
  }
  engine::Log::Info(text);
}
