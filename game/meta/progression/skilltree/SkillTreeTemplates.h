#pragma once
// The skill tree's templates: its screen, registered as the main menu's
// skills tab, with its row (three nodes and a step), the next-step preview
// and the stat panels; and the update popup for the popup system.
#include "engine/core/Templates.h"
#include "game/ui/screens/PopupTemplate.h"

namespace SkillTreeTemplates {

// Registers the screen under the skills tab's path; before the UI root is built.
void RegisterAll();
engine::Prefab Row();
engine::Prefab Screen();
PopupTemplate UpdatePopup();

}  // namespace SkillTreeTemplates
