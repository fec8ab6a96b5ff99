/*
 * Toggles the confirmation panel; a confirmation raises its event first and hides the panel
 * afterwards.
 */
#include "game/meta/menu/account/LogoutButton.h"

void LogoutButton::ShowPopup() {
  GetGameObject().GetTransform().SetAsLastSibling();
  if (popupContainer) popupContainer->SetActive(true);
}

void LogoutButton::HidePopup() {
  if (popupContainer) popupContainer->SetActive(false);
}

void LogoutButton::OnConfirmClicked() {
  onConfirmed.Invoke();
  HidePopup();
}
