#pragma once
// The balancing components: typed groups of fighting figures stored per item
// id in a balancing document (scores and shares from which damage, health
// and healing follow, cooldowns in seconds, areas and ranges in world units,
// knockbacks, production requirements, costs in coins, and the parameters of
// special abilities). Each is a plain value; the document names its type
// with "$type" (see ComponentTypes.h). What a figure does belongs to the gear,
// troop, enemy or skill that reads it.
#include "game/items/balancing/GearComponents.h"
#include "game/items/balancing/SkillComponents.h"
#include "game/items/balancing/TroopComponents.h"
