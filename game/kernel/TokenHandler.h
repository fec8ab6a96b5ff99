#pragma once
// A named set of blocking tokens: what it guards is enabled only while no token
// is held. Each blocker adds its own token and removes it when done, so
// independent blockers never release each other.
#include <functional>
#include <set>
#include <string>

class TokenHandler {
 public:
  explicit TokenHandler(std::string name) : _name(std::move(name)) {}

  // Blocks under the token; true when it was not held before. An empty token
  // does nothing and gives false.
  bool DisableWithToken(const std::string& token);
  // Releases the token; true when it was held.
  bool EnableWithToken(const std::string& token);
  bool IsTokenFree() const { return _tokens.empty(); }
  void LogActiveTokens() const;

  std::function<void(bool)> OnStateChanged;
  bool EnableLogging = false;

 private:
  std::set<std::string> _tokens;  // ordered: the log lists them ascending
  std::string _name;
};
