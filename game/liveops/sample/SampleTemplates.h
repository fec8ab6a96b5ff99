#pragma once
// Templates of the sample live-ops screens: the single-offer and set popups
// and the wheel of fortune, for a popup dictionary that wants to show them;
// the shop's section (which a shop screen fills with product views), the two
// kinds of product view, the sample shop screen and an inventory label.
#include <vector>

#include "engine/core/Templates.h"
#include "game/ui/screens/PopupTemplate.h"

struct UIOffersConfigSO;

namespace SampleTemplates {

std::vector<PopupTemplate> Popups();
engine::Prefab ShopSection();
engine::Prefab ProductBundle();
engine::Prefab ProductSingle();
// The sample shop on `go`: a scroll view of sections, its title, close button and loading screen.
void BuildGameShop(engine::GameObject& go);
engine::Prefab InventoryLabelOf(const std::string& item);
// The badge screen's canvas, manager and badge, into the configuration.
void AddBadgeTemplates(UIOffersConfigSO& config);

}  // namespace SampleTemplates
