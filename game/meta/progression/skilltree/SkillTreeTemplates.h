#pragma once
// The skill tree's templates: its screen, registered as the main menu's
// skills tab, with its row (three nodes and a step), the next-step preview
// and the stat panels; and its popups (the update popup, the stat panels'
// explanations) for the popup system.
#include <vector>

#include "engine/core/Templates.h"
#include "game/ui/screens/PopupTemplate.h"

namespace SkillTreeTemplates {

// Registers the screen under the skills tab's path; before the UI root is built.
void RegisterAll();
engine::Prefab Row();
engine::Prefab Screen();
std::vector<PopupTemplate> Popups();

}  // namespace SkillTreeTemplates
