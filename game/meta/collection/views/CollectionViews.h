#pragma once
// What every gear view reads of the collection: the upgrade curves in force,
// the front end chosen by remote configuration, and the paths of the shared
// templates.
#include "game/data/records/ItemNames.h"
#include "game/meta/collection/GearCurves.h"

class GearService;
class PurchaseButton;
class TabsController;

namespace Items::CollectionViews {
inline constexpr const char* kStarTemplate = "Views/Gears/Star";
inline constexpr const char* kEmptyStarTemplate = "Views/Gears/EmptyStar";

// The gear service of the context; null without one.
GearService* Service();
// The service's upgrade rules, or the gear settings' table without a service.
const GearCurves& Curves();
// The GXP front end replaces the sacrifice front end.
bool IsGxpMode();
// The main menu's tab bar while it is up; null elsewhere.
TabsController* MenuTabs();
// Cards show factions, except in the GXP front end with its faction icons off.
bool ShowsFactions();
// After a failed upgrade purchase: "not enough", at the screen's centre, when
// `currency` is among what the button's price lacks; nothing otherwise.
void ExplainMissing(const PurchaseButton* button, ItemNames currency);
}  // namespace Items::CollectionViews
