#pragma once
// Input blocking by named token, for the services below the game's
// composition root: the game's context implements it over its board and UI.
// Each token is held once; a context that does not implement it blocks nothing.
#include <string>

#include "game/kernel/BaseGameContext.h"

class IInputBlocker {
 public:
  virtual ~IInputBlocker() = default;
  // False (and nothing else) when the token is empty or already held.
  virtual bool BlockAllInputs(const std::string& token) = 0;
  // False (and nothing else) when the token was not held.
  virtual bool UnblockAllInputs(const std::string& token) = 0;
};

namespace InputBlocking {
// The current context's blocker; null without a context or when it blocks nothing.
inline IInputBlocker* Current() { return dynamic_cast<IInputBlocker*>(BaseGameContext::Instance()); }
}  // namespace InputBlocking
