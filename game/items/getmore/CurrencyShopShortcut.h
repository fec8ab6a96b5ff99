#pragma once
// The small button beside a currency counter that jumps to the currency's
// section of the shop; it and its companions show only while the shop is
// reachable from the main menu.
#include <vector>

#include "engine/ui/Button.h"
#include "game/items/currencies/CurrencySO.h"

class CurrencyShopShortcut : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Button> _button;
  const CurrencySO* _currency = nullptr;
  std::vector<engine::Ref<engine::GameObject>> _activateOnShopUnlocked;

  void OpenShop();
  void CheckShop();

 protected:
  void Awake() override;
  void Start() override { CheckShop(); }
  void OnEnable() override;

 private:
  engine::Subscription _click;
};
