/*
 * Relays clicks inside the menu and finds the menu for the rest of the game: the bar's button
 * feeds the bar's own event, a tab click plays a sound, and opening the menu returns it to the
 * default tab.
 */
#include "game/meta/menu/screens/MainMenuScreen.h"

void BottomScreenBar::OnOpen() {
  UI::Screen::OnOpen();
  if (_button) _click = _button->onClick.Subscribe([this] { _buttonClickEvent.Invoke(); });
}

MainMenuScreen* MainMenuScreen::Instance() {
  // Each link is tested in turn, so callers get null while the UI manager, its screen system or
  // the menu is absent.
  UIManager* ui = UIManager::Instance();
  MainMenuScreen* menu = nullptr;
  return ui && ui->_screenSystem && ui->_screenSystem->TryGetScreen(menu) ? menu : nullptr;
}

void MainMenuScreen::Awake() {
  if (_tabsController)
    _tabClicked = _tabsController->onTabClicked.Subscribe([this](TabId) {
      if (tabChangeSource) tabChangeSource->Play();
    });
}

void MainMenuScreen::OnOpen() {
  UI::Screen::OnOpen();
  // Each entry to the menu opens on the default tab (a redirect may have changed it).
  if (_tabsController) _tabsController->OpenDefaultTab();
}

bool MainMenuScreen::SimulateClickOnTab(TabId id, bool force) {
  return _tabsController && _tabsController->AccessTab(id, force);
}
