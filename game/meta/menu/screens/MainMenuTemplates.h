#pragma once
// The main menu's template and its tabs. The tray holds one tab per entry
// below, in this order. A tab finds its screen as a template registered
// under its path (`ScreenPath`): the feature that owns a tab's screen
// registers it before the main scene is built, and that is all it takes to
// plug into the menu. A tab whose screen nobody registered shows its locked
// look and never opens, so no tab is a dead button.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Templates.h"
#include "game/ui/screens/PopupTemplate.h"
#include "game/ui/screens/Tab.h"

namespace MainMenuTabs {

// The summon portal's lock; the menu's migration of converted players moves its level.
inline constexpr const char* PortalLockId = "portalunlock";

struct Entry {
  TabId id;
  const char* name;      // of the tab's object and its screen path
  const char* labelKey;  // localisation key of the tab's label
  // The tab's feature lock; empty for a tab that is always open.
  const char* lockId;
  int32_t unlockLevel;      // level counter from which the feature is unlockable
  int32_t foreshadowLevel;  // from which it is teased; -1: never
  const char* unlockTextKey;
};

const std::vector<Entry>& Entries();
// "Views/MainMenu/Tabs/<name>"; empty for an id that is no menu tab.
std::string ScreenPath(TabId id);
// "Views/MainMenu/Tabs/<name>/SubScreen": a second screen of the tab's
// feature, put in the menu's screen system with the tab's own. The feature
// opens it from its tab screen; the tab never does.
std::string SubScreenPath(TabId id);

}  // namespace MainMenuTabs

class SideInventory;
class TabNotifier;

namespace MainMenuTemplates {

// The menu's parts that features above it build; the menu goes without an
// unset one.
struct Parts {
  // The live-ops event bar on the home screen, at `position` in `parent`.
  void (*AddEventBar)(engine::GameObject& parent, engine::Vector2 position) = nullptr;
  // The boss tab's badge on the tab's object.
  TabNotifier* (*AddBossTabBadge)(engine::GameObject& tab) = nullptr;
};

// Registers the home tab's screen (the pre-game root screen) under its path,
// and keeps `parts` for the menus instantiated from then on.
void RegisterAll(Parts parts = {});
// The main-menu screen with its tray, its bottom bar and the screens
// registered for its tabs at the time it is instantiated.
engine::Prefab MainMenu();
// The side panel that receives flights of items nothing on screen counts,
// hidden at the left edge of the UI root.
SideInventory* BuildSideInventory(engine::GameObject& uiRoot);
// The feature-unlocked popup, for the popup system's dictionary.
PopupTemplate FeatureUnlockedPopupTemplate();
// The new-chapter reveal, for the popup system's dictionary.
PopupTemplate ZoneUnlockedPopupTemplate();

}  // namespace MainMenuTemplates
