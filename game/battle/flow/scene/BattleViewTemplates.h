#pragma once
// The battle's screens and popups as templates: the battle screen with its
// HUD, the end screen, the win and fail popups, the mini-boss popups and the
// pause popup, and the thrown heads and chests. Registered
// once at start-up under "Views/Screens/<Type>" and "Views/PopUps/<Type>"; the
// UI root instantiates the screens once and lists the popups in its
// dictionary, so they outlive every reload of the battle scene.
#include <vector>

#include "engine/core/Templates.h"

class PopupDictionnarySO;

namespace BattleViewTemplates {
void RegisterAll();
// The registered screen templates (after RegisterAll).
std::vector<const engine::Prefab*> Screens();
void AddPopups(PopupDictionnarySO& dictionary);
// The played battle's pools of heads, chests and tap effects, and the tap
// input: objects of the battle scene.
void BuildBattlefieldPresentation();
}  // namespace BattleViewTemplates
