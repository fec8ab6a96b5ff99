/*
 * Holds one process-wide function pointer through which the progress manager is found afresh at
 * each call.
 */
#include "game/core/modes/IGameProgressManager.h"

namespace {
// Constant initialisation sets the null before any dynamic initialiser runs, so an early SetLookup
// is not overwritten.
constinit IGameProgressManager::Lookup gameProgressManagerLookup = nullptr;
}  // namespace

void IGameProgressManager::SetLookup(Lookup lookup) { gameProgressManagerLookup = lookup; }

IGameProgressManager* IGameProgressManager::Find() {
  return gameProgressManagerLookup ? gameProgressManagerLookup() : nullptr;
}
