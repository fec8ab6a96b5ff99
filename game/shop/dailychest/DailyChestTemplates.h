#pragma once
// The daily chest's strip on the pre-game screen, registered at its slot, and
// its chest and opening popups.
#include <vector>

#include "game/ui/screens/PopupTemplate.h"

namespace DailyChestTemplates {
void RegisterAll();
std::vector<PopupTemplate> Popups();
}  // namespace DailyChestTemplates
