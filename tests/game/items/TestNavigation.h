/*
 * Stands in for the menu on both of its interfaces. Queries are answered from public flags a test
 * sets, and the opening calls append a label to one shared list, so a test can check their order
 * as well as their number.
 */
#pragma once
// The main menu as the get-more flow and the buy buttons see it, under the
// test's control: what it opens is recorded.
#include <set>
#include <string>
#include <vector>

#include "game/items/getmore/GetMoreNavigation.h"
#include "game/kernel/Interfaces.h"

class TestNavigation final : public Interfaces::IService, public IGetMoreNavigation {
 public:
  std::string Name() const override { return "TestNavigation"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  bool IsMainMenuCurrent() const override { return inMenu; }
  // The shop queries also need inMenu, so clearing that one flag turns them off together. With the
  // defaults the menu is current but the shop is neither open nor reachable.
  bool IsShopTabCurrent() const override { return inMenu && shopTab; }
  bool IsShopReachable() const override { return inMenu && shopUnlocked; }
  bool IsUnlocked(const std::string& assetId) const override { return unlocked.contains(assetId); }
  void OpenGemPacks() override { opened.push_back("gem packs"); }
  void OpenShopSection(ItemNames item) override {
    opened.push_back("shop " + std::string(engine::json::EnumToString(item)));
  }
  void OpenRootTab() override { opened.push_back("root tab"); }
  void OpenQuests() override { opened.push_back("quests"); }
  void FadeInTray() override { opened.push_back("tray"); }
  bool inMenu = true;
  bool shopUnlocked = false;
  bool shopTab = false;
  std::set<std::string> unlocked;
  std::vector<std::string> opened;
};

