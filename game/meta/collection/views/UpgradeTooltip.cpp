/*
 * Decides when to nudge the player towards upgrading. Tooltip and banner both ask
 * ShouldShowUpgradeTooltipPopup, which compares the deck's total power with a configured share of
 * the power required. The tooltip is re-evaluated on tab clicks, from the deck screen and from the
 * gear replacer view.
 */
#include "game/meta/collection/views/UpgradeTooltip.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/GearSystem.h"
#include "game/meta/collection/IRequiredPlayerPower.h"
#include "game/meta/collection/views/CollectionViews.h"
#include "game/meta/progression/summon/FreeSummonTooltips.h"
#include "game/data/tutorial/TutorialHelpers.h"
#include "game/ui/screens/TabsController.h"

namespace UpgradeTooltipHelpers {

// With 1000 required and a threshold of 80, the wanted power is 800: a deck of 800.9 truncates to
// 800 and still counts as weak, while 801 does not. Thresholds above 100 act as 100.
bool IsDeckWeak(int32_t requiredPower, double deckPower, int32_t thresholdPercent) {
  const float share = std::clamp(static_cast<float>(thresholdPercent) / 100.0f, 0.0f, 1.0f);
  const float wanted = share * static_cast<float>(requiredPower);
  return engine::Mathf::RoundToInt(wanted) >= static_cast<int64_t>(deckPower);
}

bool ShouldShowUpgradeTooltipPopup(bool lowerThreshold) {
  auto* difficulty = ContextLookup::Find<IRequiredPlayerPower>();
  IGearSystem* deck = GearSystem::Value();
  // Without either service there is nothing to compare, so no nudge is asked for.
  if (!difficulty || !deck) return false;
  const GameParams* params = CairnManager::Find<GameParams>();
  const int32_t required =
      difficulty->GetChapterRequiredPlayerPower(params ? params->AnalyticsTracking : 0);
  const LowDeckPopupConfig& config = RemoteConfigOrDefaults<LowDeckPopupConfig>();
  return IsDeckWeak(required, deck->GetTotalPower(),
                    lowerThreshold ? config.DeckPowerForceShowThreshold : config.DeckPowerThreshold);
}

}  // namespace UpgradeTooltipHelpers

void UpgradeTooltip::Initialize() {
  // One subscription however often the menu initialises its tooltips.
  _tabClicks.Reset();
  TabsController* tabs = Items::CollectionViews::MenuTabs();
  if (!tabs) return;
  _tabClicks = tabs->onTabClicked.Subscribe([this](TabId tab) { SetEnableDependingTab(tab); });
  // The subscription reports later clicks only, so the tab already open is handled here.
  Refresh(tabs->CurrentTabId());
}

bool UpgradeTooltip::HasFreePurchaseAvailable() {
  return FreeSummonTooltip::HasFreePurchaseAvailable();
}

void UpgradeTooltip::Refresh(TabId tab) {
  if (tab != TabId::Root || !TutorialHelpers::AreMainTutorialsCompleted() || HasFreePurchaseAvailable()) {
    GetGameObject().SetActive(false);
    return;
  }
  // Until the first showing the normal threshold applies; afterwards _hasBeenShown selects the
  // force-show one.
  if (!UpgradeTooltipHelpers::ShouldShowUpgradeTooltipPopup(_hasBeenShown)) return;
  if (_deckTabController) _deckTabController->SetActive(false);
  GetGameObject().SetActive(true);
  _hasBeenShown = true;
}

void UpgradeTooltip::RefreshTooltipFromDeckScreen() {
  GearService* service = Items::CollectionViews::Service();
  // A deck with free slots gets no tooltip here, however weak it is.
  const bool full = service && service->Deckbuilding().CurrentDeckIsFull();
  GetGameObject().SetActive(TutorialHelpers::AreMainTutorialsCompleted() && full &&
                            UpgradeTooltipHelpers::ShouldShowUpgradeTooltipPopup(false));
}

void UpgradeTooltip::RefreshFromGearReplacerView(bool replacerShown) {
  if (replacerShown) {
    GetGameObject().SetActive(false);
    return;
  }
  // Once the replacer closes, the conditions are checked afresh rather than restoring the earlier
  // state.
  RefreshTooltipFromDeckScreen();
}

namespace Game::DeckSystem {

void UpgradeBanner::RefreshOnTabBattleClicked() {
  GetGameObject().SetActive(TutorialHelpers::AreMainTutorialsCompleted() &&
                            UpgradeTooltipHelpers::ShouldShowUpgradeTooltipPopup(true));
}

void UpgradeBanner::Hide() { GetGameObject().SetActive(false); }

}  // namespace Game::DeckSystem
