/*
 * Enables the shortcut while the shop is reachable and sends its click to the shop navigation.
 */
#include "game/items/getmore/CurrencyShopShortcut.h"

#include "game/items/getmore/GetMoreNavigation.h"
#include "game/ui/screens/UIManager.h"

void CurrencyShopShortcut::Awake() {
  if (_currency && _button) _click = _button->onClick.Subscribe([this] { OpenShop(); });
}

// Skips the check while no UI manager exists; `Start` checks again without this condition.
void CurrencyShopShortcut::OnEnable() {
  if (UIManager::Instance()) CheckShop();
}

void CurrencyShopShortcut::CheckShop() {
  bool reachable = IGetMoreNavigation::Current().IsShopReachable();
  if (_currency)
    for (auto& object : _activateOnShopUnlocked)
      if (object) object->SetActive(reachable);
  if (_button) _button->SetInteractable(reachable);
}

// The section is requested before the tray fades in.
void CurrencyShopShortcut::OpenShop() {
  if (!_currency) return;
  IGetMoreNavigation& navigation = IGetMoreNavigation::Current();
  navigation.OpenShopSection(_currency->Id);
  navigation.FadeInTray();
}
