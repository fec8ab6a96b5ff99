#pragma once
// The root screen of the menu between battles: the menu's own screen system
// (one screen per tab), the bottom tab bar and a bottom bar with one back
// button for screens that cover the tabs. The rest of the game navigates
// through it: opens a tab as if tapped, asks whether a tab is unlocked, reads
// the current tab, fetches a tab's screen.
#include "engine/audio/AudioSource.h"
#include "game/meta/collection/views/UpgradeTooltip.h"
#include "game/meta/progression/summon/FreeSummonTooltips.h"
#include "game/ui/screens/Screen.h"
#include "game/ui/screens/ScreenSystem.h"
#include "game/ui/screens/TabsController.h"
#include "game/ui/screens/UIManager.h"

// The bar with one button shown under screens that cover the tabs (the boss
// deck): its owner listens to ButtonClicked to close itself and the bar.
class BottomScreenBar final : public UI::Screen {
 public:
  engine::Ref<engine::Button> _button;  // set by the template
  engine::Event<>& ButtonClicked() { return _buttonClickEvent; }

 protected:
  void OnOpen() override;
  void OnClose() override { _click.Reset(); }

 private:
  engine::Event<> _buttonClickEvent;
  engine::Subscription _click;
};

class MainMenuScreen final : public UI::Screen {
 public:
  // Set by the template.
  engine::Ref<engine::AudioSource> tabChangeSource;
  engine::Ref<::ScreenSystem> _screenSystem;
  engine::Ref<::TabsController> _tabsController;
  engine::Ref<::BottomScreenBar> _bottomScreenBar;
  engine::Ref<UpgradeTooltip> _upgradeTooltip;  // points from the home tab to the deck tab
  engine::Ref<FreeSummonTooltip> _freeSummonTooltip;  // over the summon tab

  static MainMenuScreen* Instance();

  TabId CurrentTab() const { return _tabsController ? _tabsController->CurrentTabId() : TabId::Root; }
  ::ScreenSystem* ScreenSystem() const { return _screenSystem.Get(); }
  ::TabsController* TabsController() const { return _tabsController.Get(); }
  ::BottomScreenBar* BottomScreenBar() const { return _bottomScreenBar.Get(); }
  // As if tapped: only a tab that exists and is Unlocked, unless forced.
  bool SimulateClickOnTab(TabId id, bool force = false);
  bool IsTabUnlocked(TabId id) const { return _tabsController && _tabsController->IsTabUnlocked(id); }
  // At the end of every menu entry.
  void InitializeTooltips() {
    if (_upgradeTooltip) _upgradeTooltip->Initialize();
    if (_freeSummonTooltip) _freeSummonTooltip->Initialize();
  }

 protected:
  void Awake() override;
  void OnOpen() override;

 private:
  engine::Subscription _tabClicked;
};

namespace MainMenuScreenExtensions {
// The screen of that type in the menu's screen system; null before the menu is built.
template <class T>
T* GetMainMenuSubScreen() {
  MainMenuScreen* menu = MainMenuScreen::Instance();
  T* screen = nullptr;
  return menu && menu->ScreenSystem() && menu->ScreenSystem()->TryGetScreen(screen) ? screen : nullptr;
}
}  // namespace MainMenuScreenExtensions
