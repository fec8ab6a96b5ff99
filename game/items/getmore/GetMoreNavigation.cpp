/*
 * Routes get-more requests to the main menu's tab bar. Each call looks the bar up again; without
 * an active one, queries return false and commands do nothing.
 */
#include "game/items/getmore/GetMoreNavigation.h"

#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/getmore/GetMoreService.h"
#include "game/ui/screens/TabsController.h"

// A navigation registered in the context takes precedence over the shared menu one.
IGetMoreNavigation& IGetMoreNavigation::Current() {
  if (auto* own = ContextLookup::Find<IGetMoreNavigation>()) return *own;
  return MenuGetMoreNavigation::Instance();
}

MenuGetMoreNavigation& MenuGetMoreNavigation::Instance() {
  static MenuGetMoreNavigation instance;
  return instance;
}

// The main menu is the screen whose tab bar is up.
TabsController* MenuGetMoreNavigation::MenuTabs() {
  // An inactive or disabled tab bar counts as absent.
  auto* tabs = engine::Object::FindObjectOfType<TabsController>();
  return tabs && tabs->IsActiveAndEnabled() ? tabs : nullptr;
}

bool MenuGetMoreNavigation::IsMainMenuCurrent() const { return MenuTabs() != nullptr; }

bool MenuGetMoreNavigation::IsShopTabCurrent() const {
  TabsController* tabs = MenuTabs();
  return tabs && tabs->CurrentTabId() == TabId::IAPShop;
}

bool MenuGetMoreNavigation::IsShopReachable() const {
  TabsController* tabs = MenuTabs();
  return tabs && tabs->IsTabUnlocked(TabId::IAPShop);
}

// Without a loaded unlock record everything counts as locked.
bool MenuGetMoreNavigation::IsUnlocked(const std::string& assetId) const {
  const UIUnlockSave* unlocks = CairnManager::Find<UIUnlockSave>();
  return unlocks && unlocks->IsUnlocked(assetId);
}

// The tab is requested before the section event, so listeners hear of the section after the switch
// was asked for. If the shop tab is already current, only the event is raised, and a locked shop
// raises none.
void MenuGetMoreNavigation::OpenShopSection(ItemNames item) {
  TabsController* tabs = MenuTabs();
  if (!tabs) return;
  if (tabs->CurrentTabId() != TabId::IAPShop) tabs->AccessTab(TabId::IAPShop, false);
  if (IsUnlocked(GetMoreService::ShopUnlockID)) ShopSectionRequested.Invoke(item);
}

void MenuGetMoreNavigation::OpenRootTab() {
  if (TabsController* tabs = MenuTabs()) tabs->AccessTab(TabId::Root, false);
}

void MenuGetMoreNavigation::FadeInTray() {
  if (TabsController* tabs = MenuTabs()) tabs->FadeIn(true);
}
