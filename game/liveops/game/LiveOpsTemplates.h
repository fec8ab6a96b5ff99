#pragma once
// The chained offers' templates: the chained-offer and grand-prize popups
// for the popup system's dictionary, and the visual configuration of the
// "NPO" feature type with its event button.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/ui/screens/PopupTemplate.h"

class IShopEventButtons;
class OLDataBridge;
namespace engine {
class GameObject;
}

namespace LiveOpsTemplates {

std::vector<PopupTemplate> Popups();
// The main menu's bar of event buttons, a row centred at `position`.
void AddEventBar(engine::GameObject& parent, engine::Vector2 position);
// The shop screen's buttons of the live chained offers.
std::unique_ptr<IShopEventButtons> MakeShopEventButtons();
// The configuration of every feature type the game shows.
void AddConfigs(OLDataBridge& bridge);

}  // namespace LiveOpsTemplates
