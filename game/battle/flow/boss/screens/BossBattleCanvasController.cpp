#include "game/battle/flow/boss/screens/BossBattleCanvasController.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/kernel/ContextLookup.h"
#include "game/ui/screens/ScreenSystem.h"

namespace {

const std::vector<BossMissionSO>* Missions() {
  const BossModeService* service = ContextLookup::Find<BossModeService>();
  return service && service->IsInitialized() ? &service->GetBossMissions() : nullptr;
}

}  // namespace

void BossBattleCanvasController::SetBossMission(const BossMissionSO& mission) {
  const BossModeService* service = ContextLookup::Find<BossModeService>();
  _displayOn = service && service->IsInitialized() ? service->ProgressionSubService().GetBossLevelIndex(mission) : 0;
  if (GetGameObject().ActiveInHierarchy()) SetBossDisplay(_displayOn);
}

void BossBattleCanvasController::SetOnBossBattleStartedCallback(std::function<bool()> callback) {
  if (!bossBattleDisplay) return;
  bossBattleDisplay->SetOnBossBattleStartedCallback([this, callback = std::move(callback)] {
    const bool started = callback && callback();
    _battleStarted = _battleStarted || started;
    return started;
  });
}

void BossBattleCanvasController::OnMenuEntered(ScreenSystem& screens) {
  if (!_battleStarted) return;
  _battleStarted = false;
  screens.Open(this);
}

void BossBattleCanvasController::OnEnable() {
  _changeLeft = 0;
  SetInteractable(true);
  SetBossDisplay(_displayOn);
}

void BossBattleCanvasController::OnClose() {
  _changeLeft = 0;
  SetInteractable(true);
}

void BossBattleCanvasController::SetBossDisplay(int32_t index) {
  const std::vector<BossMissionSO>* missions = Missions();
  const int32_t count = missions ? static_cast<int32_t>(missions->size()) : 0;
  if (rightArrowRoot) rightArrowRoot->SetActive(index < count - 1);
  if (leftArrowRoot) leftArrowRoot->SetActive(index > 0);
  if (count == 0 || index < 0 || index >= count) return;
  if (bossBattleDisplay) bossBattleDisplay->SetDisplay((*missions)[static_cast<size_t>(index)]);
}

void BossBattleCanvasController::StartChange(int32_t index) {
  const std::vector<BossMissionSO>* missions = Missions();
  const int32_t count = missions ? static_cast<int32_t>(missions->size()) : 0;
  _displayOn = std::clamp(index, 0, std::max(count - 1, 0));
  SetInteractable(false);
  _changeLeft = kChangeSeconds;
}

void BossBattleCanvasController::Update() {
  if (_changeLeft <= 0) return;
  _changeLeft -= engine::Time::deltaTime();
  if (_changeLeft > 0) return;
  SetBossDisplay(_displayOn);
  SetInteractable(true);
}

void BossBattleCanvasController::SetInteractable(bool value) {
  if (_inputGroup) _inputGroup->interactable = value;
}
