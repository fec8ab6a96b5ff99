/*
 * Pages through the boss list and moves between the screens around it, leaving the battle start
 * itself to the display controller. _displayOn is the index the paging works from: SetBossMission
 * and StartChange write it, and SetBossDisplay turns it into arrows, display contents and
 * environment. A page change is spread over time: StartChange stores the target and blocks input,
 * then Update counts _changeLeft down and shows the target. _battleStarted carries a successful
 * start over to the next OnMenuEntered, which brings this screen back.
 */
#include "game/battle/flow/boss/screens/BossBattleCanvasController.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/battle/flow/boss/screens/BossMenuParts.h"
#include "game/battle/flow/boss/screens/BossModeChapterSelectionScreen.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/SummonRecords.h"
#include "engine/log/Log.h"
#include "game/data/CairnManager.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/leaderboards/LeaderboardFetcher.h"
#include "game/meta/menu/leaderboards/LeaderboardPopup.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/meta/menu/screens/MainMenuScreen.h"

namespace {

// Null until the boss service exists and is initialized; both callers treat that as a list of zero
// bosses.
const std::vector<BossMissionSO>* Missions() {
  const BossModeService* service = ContextLookup::Find<BossModeService>();
  return service && service->IsInitialized() ? &service->GetBossMissions() : nullptr;
}

}  // namespace

void BossBattleCanvasController::SetBossMission(const BossMissionSO& mission) {
  const BossModeService* service = ContextLookup::Find<BossModeService>();
  _displayOn = service && service->IsInitialized() ? service->ProgressionSubService().GetBossLevelIndex(mission) : 0;
  // While the screen is inactive just the index is stored, and OnEnable shows it later.
  if (GetGameObject().ActiveInHierarchy()) SetBossDisplay(_displayOn);
}

void BossBattleCanvasController::SetOnBossBattleStartedCallback(std::function<bool()> callback) {
  if (!bossBattleDisplay) return;
  // Wrapped so that a successful start is remembered for OnMenuEntered. An empty callback counts
  // as a refused start, and a later refusal does not erase an earlier success.
  bossBattleDisplay->SetOnBossBattleStartedCallback([this, callback = std::move(callback)] {
    const bool started = callback && callback();
    _battleStarted = _battleStarted || started;
    return started;
  });
}

void BossBattleCanvasController::OnMenuEntered(MainMenuScreen& menu) {
  if (!_battleStarted) return;
  // Cleared before the screen opens, so one started battle brings it back once.
  _battleStarted = false;
  if (menu.TabsController()) menu.TabsController()->OnTabClicked(TabId::Boss, true, true);
  if (menu.ScreenSystem()) menu.ScreenSystem()->Open(this);
}

void BossBattleCanvasController::OnEnable() {
  // Drops a page change that was cut off. Its target is already in _displayOn, so the screen comes
  // back on the page being turned to.
  _changeLeft = 0;
  SetInteractable(true);
  SetBossDisplay(_displayOn);
}

void BossBattleCanvasController::OnOpen() {
  if (_leaderboardButton) {
    _leaderboardButton->SetActive(RemoteConfigOrDefaults<ABLeaderboard>().Activate);
    if (auto* button = _leaderboardButton->GetComponent<engine::Button>())
      _leaderboardClicked = button->onClick.Subscribe([this] { OnLeaderboardButtonClicked(); });
  }
  if (_closeButton) _returnClicked = _closeButton->onClick.Subscribe([this] { OnReturnButtonPressedCallback(); });
  if (MainMenuScreen* menu = MainMenuScreen::Instance(); menu && menu->TabsController())
    menu->TabsController()->FadeOut(true);
}

void BossBattleCanvasController::OnReturnButtonPressedCallback() {
  // Released first, so a second press during the change of screens does nothing; OnOpen subscribes
  // again.
  _returnClicked.Reset();
  MainMenuScreen* menu = MainMenuScreen::Instance();
  if (!menu || !menu->ScreenSystem()) return;
  // Opening the selection screen closes this one.
  menu->ScreenSystem()->Open<BossModeChapterSelectionScreen>();
  if (menu->TabsController()) menu->TabsController()->FadeIn(true);
}

void BossBattleCanvasController::OnLeaderboardButtonClicked() {
  CairnManager* cairn = CairnManager::Instance();
  ::LeaderboardManager* leaderboards = cairn ? cairn->LeaderboardManager() : nullptr;
  ::PlayerProfileManager* profiles = cairn ? cairn->PlayerProfileManager() : nullptr;
  if (!leaderboards || !profiles) {
    engine::Log::Warning("The leaderboard needs the server session; it is not opened.");
    return;
  }
  // Copied so that the popup callback does not read this screen's field. The two managers are
  // captured as plain pointers and must still exist when the popup opens.
  LeaderboardSettings settings = _leaderboardSettings;
  Popup::New<LeaderboardPopup>().OnOpen([leaderboards, profiles, settings](LeaderboardPopup* popup) {
    popup->Initialize(std::make_unique<LeaderboardFetcher>(*leaderboards, settings), settings,
                      profiles->PlayerProfile());
  });
}

void BossBattleCanvasController::OnClose() {
  _changeLeft = 0;
  _returnClicked.Reset();
  _leaderboardClicked.Reset();
  // With _changeLeft cleared, Update no longer gives the input back, so a close in the middle of a
  // page change has to do it here.
  SetInteractable(true);
  if (BossPreGameEnvironmentUpdater* environments = BossPreGameEnvironmentUpdater::Instance())
    environments->OnBossCanvasClosed();
}

void BossBattleCanvasController::SetBossDisplay(int32_t index) {
  const std::vector<BossMissionSO>* missions = Missions();
  const int32_t count = missions ? static_cast<int32_t>(missions->size()) : 0;
  if (rightArrowRoot) rightArrowRoot->SetActive(index < count - 1);
  if (leftArrowRoot) leftArrowRoot->SetActive(index > 0);
  // The arrows are set before this check, so an empty list still hides both at index 0, while the
  // display keeps its previous contents.
  if (count == 0 || index < 0 || index >= count) return;
  const BossMissionSO& mission = (*missions)[static_cast<size_t>(index)];
  if (bossBattleDisplay) bossBattleDisplay->SetDisplay(mission);
  if (BossPreGameEnvironmentUpdater* environments = BossPreGameEnvironmentUpdater::Instance())
    environments->UpdateEnvironment(mission);
}

void BossBattleCanvasController::StartChange(int32_t index) {
  const std::vector<BossMissionSO>* missions = Missions();
  const int32_t count = missions ? static_cast<int32_t>(missions->size()) : 0;
  // A press past an end stays on the end page: with 5 bosses, 5 becomes 4 and -1 becomes 0. The
  // inner max keeps the upper bound at 0 for an empty list, as std::clamp needs its bounds in
  // order.
  _displayOn = std::clamp(index, 0, std::max(count - 1, 0));
  SetInteractable(false);
  _changeLeft = kChangeSeconds;
}

void BossBattleCanvasController::Update() {
  if (_changeLeft <= 0) return;
  _changeLeft -= engine::Time::deltaTime();
  // The page appears on the first frame that uses up the time: at 0.06 s a frame that is the
  // fourth, after 0.24 s.
  if (_changeLeft > 0) return;
  SetBossDisplay(_displayOn);
  SetInteractable(true);
}

void BossBattleCanvasController::SetInteractable(bool value) {
  if (_inputGroup) _inputGroup->interactable = value;
}
