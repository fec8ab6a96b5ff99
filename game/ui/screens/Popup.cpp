/*
 * Open stores the request, runs its open chain, then the OnOpen hook, and accepts input last.
 * Close blocks input first, then runs the OnClose hook, the close chain and the Closed event. The
 * static calls taking an id forward to the live popup system.
 */
#include "game/ui/screens/Popup.h"

#include "game/ui/screens/PopupSystem.h"

void Popup::Open(std::shared_ptr<PopupData> data) {
  _data = std::move(data);
  _isOpen = true;
  _data->Open(this);
  OnOpen();
  SetInteractable(true);
}

void Popup::OnBackPressed() {
  if (_data && _data->BackdropUsage == BackdropUsage::TriggerEvent) OnBackdropClick();
}

void Popup::Close() {
  if (!_isOpen) return;
  // Cleared before any callback, so a nested Close returns at the check above, and
  // HandleExternalDestroy can tell a closed popup from one destroyed while open.
  _isOpen = false;
  SetInteractable(false);
  OnClose();
  if (_data) _data->Close(this);
  _onCloseEvent.Invoke();
}

void Popup::SetInteractable(bool interactable) {
  if (_canvasGroup) _canvasGroup->interactable = interactable;
}

void Popup::OnDestroy() {
  if (_data) _data->Destroy(this);
  UIManager* manager = UIManager::Instance();
  if (manager && manager->PopupSystem()) manager->PopupSystem()->HandleExternalDestroy(this);
}

void Popup::Close(const std::string& id) {
  if (PopupSystem* system = detail_popups::LiveSystem()) system->Close(id);
}
void Popup::Cancel(const std::string& id) {
  if (PopupSystem* system = detail_popups::LiveSystem()) system->Cancel(id);
}
void Popup::Destroy(const std::string& id) {
  if (PopupSystem* system = detail_popups::LiveSystem()) system->Destroy(id);
}
