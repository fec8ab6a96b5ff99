#pragma once
// What the get-more flow, its option views and the currency shortcuts need of
// the main menu, the shop and the quests. The context may hold its own (a
// test's); otherwise the menu navigation below answers.
#include <string>

#include "engine/event/Event.h"
#include "game/data/records/ItemNames.h"

class TabsController;

class IGetMoreNavigation {
 public:
  virtual ~IGetMoreNavigation() = default;
  virtual bool IsMainMenuCurrent() const = 0;
  // The main menu is current with its shop tab selected.
  virtual bool IsShopTabCurrent() const = 0;
  // The main menu is current and its shop tab is unlocked.
  virtual bool IsShopReachable() const = 0;
  // Whether the saved UI unlock record holds the asset id.
  virtual bool IsUnlocked(const std::string& assetId) const = 0;
  // The gem-pack popup.
  virtual void OpenGemPacks() = 0;
  // The shop tab (not forced), then, while the shop feature is unlocked, the
  // shop screen at the item's section.
  virtual void OpenShopSection(ItemNames item) = 0;
  virtual void OpenRootTab() = 0;
  virtual void OpenQuests() = 0;
  // Fades the menu's bottom tray in.
  virtual void FadeInTray() = 0;

  // The context's navigation, else the menu's.
  static IGetMoreNavigation& Current();
};

// The menu's answer: tabs through the menu's tab controller, unlocks through
// the saved UI unlock record. The shop screen, the gem-pack popup and the
// quest popup belong to the shop and quest screens, which answer the events.
class MenuGetMoreNavigation final : public IGetMoreNavigation {
 public:
  engine::Event<ItemNames> ShopSectionRequested;
  engine::Event<> GemPacksRequested;
  engine::Event<> QuestsRequested;

  static MenuGetMoreNavigation& Instance();

  bool IsMainMenuCurrent() const override;
  bool IsShopTabCurrent() const override;
  bool IsShopReachable() const override;
  bool IsUnlocked(const std::string& assetId) const override;
  void OpenGemPacks() override { GemPacksRequested.Invoke(); }
  void OpenShopSection(ItemNames item) override;
  void OpenRootTab() override;
  void OpenQuests() override { QuestsRequested.Invoke(); }
  void FadeInTray() override;

 private:
  // The menu's tab bar while the menu is up, else null.
  static TabsController* MenuTabs();
};
