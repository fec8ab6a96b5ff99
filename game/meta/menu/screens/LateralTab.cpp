/*
 * Collects the lockable elements below this object each time it is enabled, and switches the
 * background image on or off whenever one of them reports an unlock.
 */
#include "game/meta/menu/screens/LateralTab.h"

void LateralTab::OnEnable() {
  _background = GetGameObject().GetComponent<engine::Image>();
  _unlockablesInTab.clear();
  _subscriptions.clear();
  for (engine::Component* component : GetGameObject().GetComponentsInChildren<engine::Component>(true))
    if (auto* unlockable = dynamic_cast<IUnlockable*>(component)) {
      _unlockablesInTab.push_back({component, unlockable});
      _subscriptions.push_back(unlockable->OnUnlock().Subscribe([this](bool) { Refresh(); }));
    }
  Refresh();
}

void LateralTab::OnDisable() { _subscriptions.clear(); }

void LateralTab::Refresh() {
  // The first element that passes settles the result, so one refresh raises the event at most
  // once, but a later refresh raises it again even if the background was already on.
  for (const Element& element : _unlockablesInTab)
    if (element.component && (element.unlockable->IsUnlock() || element.unlockable->IsForshadowing())) {
      if (_background) _background->SetEnabled(true);
      _onUnlockEvent.Invoke();
      return;
    }
  if (_background) _background->SetEnabled(false);
}
