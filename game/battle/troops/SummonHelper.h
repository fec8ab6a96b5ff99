#pragma once
// The one door through which every summoned unit enters a battle: wolf pups,
// bats, rats, skeletons, ice walls, eggs, raised undead, the Count's
// skeletons and the demon king's summons. It instantiates the definition's
// template, initialises the unit (which joins its side and is announced as
// spawned, so the fight's win test counts it) and places it. Side changes go
// through TroopController::ChangeSide instead.
#include "engine/core/Math.h"

class ScriptableTroop;
class TroopController;

namespace SummonHelper {
// The new unit, or null (and an error naming `origin`) when the definition has no template.
TroopController* Spawn(const ScriptableTroop& definition, bool isAlly, double power, engine::Vector3 position,
                       const TroopController* origin, float healthMultiplier = 1, float damageMultiplier = 1);
}  // namespace SummonHelper
