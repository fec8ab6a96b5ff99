#include "game/meta/menu/UISettingsMenuController.h"

#include "game/battle/flow/WorldSettingsManager.h"
#include "game/battle/flow/scene/BattleQuit.h"
#include "engine/text/Guid.h"
#include "game/ui/screens/PopupSystem.h"

namespace {
void SetPause(bool pause) {
  if (WorldSettingsManager* world = WorldSettingsManager::Instance()) world->SetPause(pause);
}

UISettingsMenuController* Active() {
  UIManager* ui = UIManager::Instance();
  UISettingsMenuController* settings = nullptr;
  if (ui && ui->PopupSystem()) ui->PopupSystem()->TryGetActive(settings);
  return settings;
}
}  // namespace

void UISettingsMenuController::Request(bool isIngame) {
  UIManager* ui = UIManager::Instance();
  if (ui && ui->PopupSystem() && ui->PopupSystem()->IsOpenOrWaiting<UISettingsMenuController>()) return;
  auto request = Popup::New<UISettingsMenuController>(engine::Guid::NewGuid().ToString(), true);
  // In the menu a tap beside the popup closes it.
  if (!isIngame) request.SetBackdrop(BackdropUsage::TriggerEvent);
  request.OnOpen([isIngame](UISettingsMenuController* settings) { settings->Activate(isIngame); });
}

void UISettingsMenuController::Awake() {
  if (_endRunButton) _endRunClick = _endRunButton->onClick.Subscribe([this] { ExitGame(); });
  if (_exitButton) _exitClick = _exitButton->onClick.Subscribe([this] { OnExitButtonPressed(); });
}

void UISettingsMenuController::Activate(bool isIngame) {
  if (inGameEndRun) inGameEndRun->SetActive(isIngame);
  SetPause(true);
  RefreshCloudSettings();
}

void UISettingsMenuController::RefreshCloudSettings() {
  if (_cloudSettings) _cloudSettings->Init();
}

void UISettingsMenuController::OnExitButtonPressed() {
  SetPause(false);
  Close();
}

void UISettingsMenuController::ExitGame() {
  if (_canvasGroup) _canvasGroup->blocksRaycasts = false;
  engine::Ref<UISettingsMenuController> self = this;
  engine::Forget(BattleQuit::EndRunAsync([self] {
    if (self) self->Close();
  }));
}

void UISettingsMenuController::OnDestroy() {
  Popup::OnDestroy();
  SetPause(false);
}

void UISettingsMenuController::CloseActive() {
  if (UISettingsMenuController* settings = Active()) settings->Close();
}

void UISettingsMenuController::RefreshActive() {
  if (UISettingsMenuController* settings = Active()) settings->RefreshCloudSettings();
}
