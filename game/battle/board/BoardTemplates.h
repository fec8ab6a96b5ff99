#pragma once
// The board's object templates (pegs, spinners, gears), authored in
// assets/Board/Templates.json as one entry per template:
//   {"Path": "Board/Gears/GearCaveman", "Kind": "GearTroopSpawnerController",
//    "gearName": "GearCaveman", "troop": "Caveman", ...}
// Every board object gets a circle collider on the board's physics layer, so
// presses find it. Unknown kinds are logged and skipped.
#include <string>

namespace BoardTemplates {
// Registers every template of the asset; false (logged) when it cannot be read.
bool RegisterAll(const std::string& resourcePath = "Board/Templates");
// The template registered for a gear definition id (its "ScriptableGear");
// empty when none names it.
std::string TemplateOf(const std::string& definitionId);
}  // namespace BoardTemplates
