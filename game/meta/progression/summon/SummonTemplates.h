#pragma once
// The templates of the summon tab: the tab's screen with its banner bar and
// the screen each banner gets inside it.
#include <vector>

#include "engine/core/Templates.h"
#include "game/ui/screens/PopupTemplate.h"

namespace SummonTemplates {

// Registers the tab's screen under the summon tab's path; before the UI root is built.
void RegisterAll();
engine::Prefab TabScreen();
engine::Prefab BannerScreen();
engine::Prefab BannerButton();
// The drop-rate popup, for the popup system's dictionary.
std::vector<PopupTemplate> Popups();

}  // namespace SummonTemplates
