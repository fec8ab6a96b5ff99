#pragma once
// The authored troops: definitions ("Troops/Definitions/<Name>.json", the
// ScriptableTroop fields one to one) and the templates they instantiate
// ("Troops/Templates/<Name>.json", each naming its kind, body, targeting,
// movement, attack clip, for ranged kinds its projectile and for summoning
// kinds the definitions they raise). Templates are
// kept by path, as are projectile templates ("Troops/Projectiles/<Name>.json").
// Everything is loaded once and kept for the process: authored content never
// changes, and levels loaded before a battle hold on to it.
//
// A definition names the gear that produces it ("Gear", an item id) and its
// progression: "UnlockedByDefault", "EvolveLevel" (5 unless given),
// "StartingLevel", "OverrideUnlockCost" with "UnlockCostOverride".
//
// An attack clip is what sets a unit's pace: its length, and the times of the
// "AttackAnimationHit" and "AttackAnimationCompleted" events it fires.
#include <string>

#include "game/battle/troops/ScriptableTroop.h"

namespace TroopLibrary {

// The definition at a resource path ("Troops/Definitions/Caveman"), loaded
// once; null (and an error) when it is missing or unreadable.
const ScriptableTroop* Get(const std::string& path);
// The template at a resource path, loading it on first use.
const engine::Prefab* GetTemplate(const std::string& path);
// Every definition named by "Troops/Definitions/Index.json".
std::vector<const ScriptableTroop*> All();

}  // namespace TroopLibrary
