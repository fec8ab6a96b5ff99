#pragma once
// The templates of the summon tab: the tab's screen with its banner bar and
// the screen each banner gets inside it.
#include "engine/core/Templates.h"

namespace SummonTemplates {

// Registers the tab's screen under the summon tab's path; before the UI root is built.
void RegisterAll();
engine::Prefab TabScreen();
engine::Prefab BannerScreen();
engine::Prefab BannerButton();

}  // namespace SummonTemplates
