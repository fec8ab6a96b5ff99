/*
 * Turns a tab's selection into events and animator state, with the animator optional.
 */
#include "game/ui/screens/Tab.h"

#include "game/ui/screens/TabsController.h"

int32_t Tab::ACTIVE_HASH() {
  // Hashed on the first call and reused after that.
  static const int32_t hash = engine::Animator::StringToHash("Active");
  return hash;
}

int32_t Tab::ACTIVATE_HASH() {
  static const int32_t hash = engine::Animator::StringToHash("Activate");
  return hash;
}

void Tab::SetActiveStatus(bool status, bool instant) {
  // Listeners are told before the animator check, so a tab without an animator still raises its
  // events.
  if (status) onTabOpened.Invoke();
  else onTabClosed.Invoke();
  if (!_animator) return;
  _animator->SetBool(ACTIVE_HASH(), status);
  if (instant) _animator->Play(ACTIVATE_HASH(), 0, 1.0f);
}

void Tab::AddToParentTabController() {
  if (auto* controller = GetComponentInParent<TabsController>()) controller->AddTab(this);
}

void TabNotifier::SetActive(bool active) {
  if (_notif) _notif->SetActive(active);
  if (_shine) _shine->SetActive(active);
}
