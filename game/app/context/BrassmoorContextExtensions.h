#pragma once
// The game's context from anywhere, and input blocking by token through it.
#include <string>

class BrassmoorContext;

namespace BrassmoorContextExtensions {
// The process's context as the game's; null without a context, InvalidCast
// when the context is of another type.
BrassmoorContext* GetBXCContext();
bool BlockInput(const std::string& token);
bool UnblockInput(const std::string& token);
}  // namespace BrassmoorContextExtensions
