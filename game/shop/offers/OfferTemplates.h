#pragma once
// The offer packs' popups: one template per popup type, its tabs the packs it
// shows. The menu's pack buttons that open them stand with the menu.
#include <vector>

#include "game/ui/screens/PopupTemplate.h"

namespace OfferTemplates {
std::vector<PopupTemplate> Popups();
}  // namespace OfferTemplates
