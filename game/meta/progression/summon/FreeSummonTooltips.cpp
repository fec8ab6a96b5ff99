/*
 * Drives two signs from the same question to the summon manager, with opposite answers. The bubble
 * reacts to events, the lock opening and tab clicks, while the badge polls from its frame update.
 */
#include "game/meta/progression/summon/FreeSummonTooltips.h"

#include <vector>

#include "engine/time/Time.h"
#include "game/meta/collection/views/CollectionViews.h"
#include "game/meta/menu/locks/FeatureLocker.h"
#include "game/meta/progression/summon/SummonManager.h"
#include "game/data/tutorial/TutorialHelpers.h"
#include "game/ui/screens/TabsController.h"

bool FreeSummonTooltip::HasFreePurchaseAvailable() {
  const SummonManager* summons = SummonManager::Instance();
  return summons && summons->HasFreeSummonUp();
}

void FreeSummonTooltip::Initialize() {
  // Subscribes only while the tab is locked, and the Active test keeps a repeated call from adding
  // a second listener.
  if (_gachaFeatureLocker && !_gachaFeatureLocker->IsUnlock() && !_unlocked.Active())
    _unlocked = _gachaFeatureLocker->OnUnlock().Subscribe([this](bool) {
      _unlocked.Reset();
      Refresh();
    });
  // Without a tab bar nothing is subscribed, so a later call tries again.
  if (!_tabClicks.Active())
    if (TabsController* tabs = Items::CollectionViews::MenuTabs())
      _tabClicks = tabs->onTabClicked.Subscribe([this](TabId tab) {
        if (tab == TabId::Root) Refresh();
        else
          GetGameObject().SetActive(false);
      });
  Refresh();
}

void FreeSummonTooltip::Refresh() {
  // While the tab is locked the bubble's active state is left as it is, neither shown nor hidden.
  if (_gachaFeatureLocker && !_gachaFeatureLocker->IsUnlock()) return;
  const bool tutorial = TutorialHelpers::IsInTutorial(
      std::vector<TutorialId>(_dontShowOnTutorials.begin(), _dontShowOnTutorials.end()));
  GetGameObject().SetActive(!tutorial && HasFreePurchaseAvailable());
}

void FreeSummonTooltip::OnDestroy() {
  _unlocked.Reset();
  _tabClicks.Reset();
}

void GachaTabController::Update() {
  const int64_t frame = engine::Time::frameCount();
  // A refresh at frame 100 is followed by one at frame 160. An empty value, at the start or after
  // MarkDirty, skips the wait.
  if (_lastFrameUpdated && frame - *_lastFrameUpdated < UpdateIntervalFrames) return;
  _lastFrameUpdated = frame;
  Refresh();
}

void GachaTabController::Refresh() {
  const SummonManager* summons = SummonManager::Instance();
  // The bubble beside the tab tells of a free summon; the badge keeps quiet then.
  if (!summons || summons->HasFreeSummonUp()) {
    SetActive(false);
    return;
  }
  bool nudge = false;
  // The test stops at the first banner that nudges; those after it are not asked.
  for (const auto& banner : summons->GetCurrentBanners()) nudge = nudge || BannerUtility::ShouldShowNotifForBanner(*banner);
  SetActive(nudge);
}
