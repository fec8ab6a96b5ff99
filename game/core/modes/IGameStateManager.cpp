/*
 * Keeps the registered state manager lookup and runs it on every Find, caching no result.
 */
#include "game/core/modes/IGameStateManager.h"

namespace {
constinit IGameStateManager::Lookup gameStateManagerLookup = nullptr;
}  // namespace

void IGameStateManager::SetLookup(Lookup lookup) { gameStateManagerLookup = lookup; }

// Null until a lookup is registered, so callers must check the result.
IGameStateManager* IGameStateManager::Find() { return gameStateManagerLookup ? gameStateManagerLookup() : nullptr; }
