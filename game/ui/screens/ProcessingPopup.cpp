/*
 * The requested seconds reach the popup through its OnOpen callback, and the countdown in Update
 * runs only while it is open, closing it once the remainder is zero or less.
 */
#include "game/ui/screens/ProcessingPopup.h"

#include "engine/time/Time.h"
#include "game/ui/screens/PopupSystem.h"

PopupBuilder<ProcessingPopup> ProcessingPopup::Request(float seconds) {
  UIManager* ui = UIManager::Instance();
  if (!ui || !ui->PopupSystem()) return {};
  return Popup::New<ProcessingPopup>().OnOpen([seconds](ProcessingPopup* popup) { popup->SetTimeOut(seconds); });
}

void ProcessingPopup::Cancel(PopupBuilder<ProcessingPopup>& request) {
  if (request) request.Cancel();
}

void ProcessingPopup::Update() {
  if (!IsOpen()) return;
  _timeOutTimer -= engine::Time::unscaledDeltaTime();
  if (_timeOutTimer <= 0) Close();
}
