#include "game/meta/menu/UISettingsMenuController.h"

#include "game/ui/screens/PopupSystem.h"

void UISettingsMenuController::RefreshCloudSettings() {
  if (_cloudSettings) _cloudSettings->Init();
}

namespace {
UISettingsMenuController* Active() {
  UIManager* ui = UIManager::Instance();
  UISettingsMenuController* settings = nullptr;
  if (ui && ui->PopupSystem()) ui->PopupSystem()->TryGetActive(settings);
  return settings;
}
}  // namespace

void UISettingsMenuController::CloseActive() {
  if (UISettingsMenuController* settings = Active()) settings->Close();
}

void UISettingsMenuController::RefreshActive() {
  if (UISettingsMenuController* settings = Active()) settings->RefreshCloudSettings();
}
