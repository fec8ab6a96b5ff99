#pragma once
// The nudges towards upgrading gears when the deck is well below the power
// the next level asks for: the home tab's tooltip pointing at the deck tab,
// and the deck screen's banner.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/ui/screens/Tab.h"

class TabNotifier;

namespace UpgradeTooltipHelpers {
// Whether round-half-even(clamp01(threshold / 100) * required), in single
// precision, reaches the truncated deck power.
bool IsDeckWeak(int32_t requiredPower, double deckPower, int32_t thresholdPercent);
// The rule for the current level and deck, with the remote thresholds: the
// lower one (force show) when asked.
bool ShouldShowUpgradeTooltipPopup(bool lowerThreshold);
}  // namespace UpgradeTooltipHelpers

class UpgradeTooltip : public engine::Behaviour {
 public:
  engine::Ref<TabNotifier> _deckTabController;  // set by the template

  // Follows the tab bar's clicks (once, however often it is called) and refreshes.
  void Initialize();
  void Refresh(TabId tab);
  void SetEnableDependingTab(TabId tab) { Refresh(tab); }
  void RefreshTooltipFromDeckScreen();
  void RefreshFromGearReplacerView(bool replacerShown);
  static bool HasFreePurchaseAvailable();
  bool HasBeenShown() const { return _hasBeenShown; }

 private:
  bool _hasBeenShown = false;
  engine::Subscription _tabClicks;
};

namespace Game::DeckSystem {

class UpgradeBanner : public engine::Behaviour {
 public:
  // Shows the banner exactly when the main tutorials are done and the deck is weak (lower threshold).
  void RefreshOnTabBattleClicked();
  void Hide();
};

}  // namespace Game::DeckSystem
