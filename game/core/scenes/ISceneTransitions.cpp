/*
 * Stores one lookup function and calls it afresh on each Find, giving null when none is set.
 */
#include "game/core/scenes/ISceneTransitions.h"

namespace {
// Constant initialisation comes before any dynamic one, so an early SetLookup is not overwritten.
constinit ISceneTransitions::Lookup sceneTransitionsLookup = nullptr;
}  // namespace

void ISceneTransitions::SetLookup(Lookup lookup) { sceneTransitionsLookup = lookup; }

ISceneTransitions* ISceneTransitions::Find() { return sceneTransitionsLookup ? sceneTransitionsLookup() : nullptr; }
