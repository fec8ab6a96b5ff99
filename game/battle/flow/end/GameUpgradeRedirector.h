#pragma once
// The end screen's shortcut to upgrading: it ends the screen like its collect
// button and makes the next menu entry open on a chosen tab (the deck by
// default). It shows only while its feature lock is unlocked. The pending
// tab is one process-wide value that the menu's entry flow takes.
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "game/ui/screens/Tab.h"

class EndGameCanvasController;

class GameUpgradeRedirector final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<EndGameCanvasController> _endGameCanvasController;
  engine::Ref<engine::Button> _button;
  TabId _redirectToTab = TabId::Deck;
  std::string _lockId;

  void OnButtonClick();
  // The pending tab, if any.
  static bool TryGetMainMenuRedirector(TabId& tab);
  // Opens the menu on the tab (as its default tab opens) and clears the pending redirect.
  static void RedirectToTab(TabId tab);
  // What the program's start does: nothing pending.
  static void ClearPending() { _selectedTab.reset(); }

 protected:
  void OnEnable() override { ClearPending(); }
  void Start() override;

 private:
  static inline std::optional<TabId> _selectedTab;
  engine::Subscription _click;
};
