#pragma once
// The offer packs' popups (one template per popup type, its tabs the packs it
// shows) and the menu's pack buttons.
#include <vector>

#include "engine/core/Math.h"
#include "game/data/records/TransactionLocation.h"
#include "game/ui/screens/PopupTemplate.h"

namespace engine {
class GameObject;
}
class OfferPackButton;

namespace OfferTemplates {
std::vector<PopupTemplate> Popups();
// A pack button under `parent`; the first type is its main pack.
OfferPackButton* AddButton(engine::GameObject& parent, engine::Vector2 position, std::vector<OfferType> types,
                           bool calendarBased = false);
}  // namespace OfferTemplates
