/*
 * Links a button on the end screen to the next menu entry through one static optional tab. A click
 * stores the tab and then leaves through the popup's own collect path; the tab is later read with
 * TryGetMainMenuRedirector and used up by RedirectToTab.
 */
#include "game/battle/flow/end/GameUpgradeRedirector.h"

#include "engine/log/Log.h"
#include "game/battle/flow/end/EndGameCanvasController.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/meta/menu/screens/MainMenuScreen.h"

void GameUpgradeRedirector::Start() {
  if (_button) _click = _button->onClick.Subscribe([this] { OnButtonClick(); });
  if (_lockId.empty()) {
    engine::Log::Warning("_lockId is null, tab will be hide.");
    GetGameObject().SetActive(false);
    return;
  }
  const auto* unlocker = ContextLookup::Find<FeatureUnlockerService>();
  GetGameObject().SetActive(unlocker && unlocker->IsUnlocked(_lockId));
}

void GameUpgradeRedirector::OnButtonClick() {
  // Stored before the collect call, so the tab is already pending when the way back begins.
  _selectedTab = _redirectToTab;
  if (!_endGameCanvasController) {
    engine::Log::Warning("_endGameCanvasController is null.");
    return;
  }
  _endGameCanvasController->OnCollectPressed();
}

// Reading doesn't clear the tab, and the output is left untouched when nothing is pending.
bool GameUpgradeRedirector::TryGetMainMenuRedirector(TabId& tab) {
  if (!_selectedTab) return false;
  tab = *_selectedTab;
  return true;
}

void GameUpgradeRedirector::RedirectToTab(TabId tab) {
  // The menu outlives the battles, so a changed default tab would stick for
  // every later entry: this entry alone opens on the tab, without animation.
  if (MainMenuScreen* menu = MainMenuScreen::Instance(); menu && menu->TabsController())
    menu->TabsController()->OnTabClicked(tab, true, true);
  _selectedTab.reset();
}
