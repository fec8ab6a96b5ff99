#pragma once
// The templates of the deck tab and its popups: the gear card, the deck slot,
// the rank stars, the deck tab's screen and the gear popups.
#include "engine/core/Templates.h"
#include "game/ui/screens/Screen.h"

class PopupDictionnarySO;

namespace Items::CollectionTemplates {
inline constexpr const char* kGearViewTemplate = "Views/Gears/GearView";
inline constexpr const char* kGearSlotTemplate = "Views/Gears/GearSlotView";
inline constexpr const char* kMenuTabPath = "Views/MainMenu/Tabs/Deck";

void RegisterAll();
// The gear popups, for the popup system's dictionary (after RegisterAll).
void AddPopups(PopupDictionnarySO& dictionary);
// A deck tab under `parent`, for the main menu's Deck tab; null before RegisterAll.
::UI::Screen* InstantiateDeckTab(engine::Transform& parent);
}  // namespace Items::CollectionTemplates
