#pragma once
// The summon screens' buy button. A press pays when it can; otherwise it
// offers the get-more-gems popup (when the template asks for it) or the
// action's own not-payable answer, wherever the button is: the shop tab's
// confirmation does not apply to summons.
#include "game/shop/purchase/PurchaseButton.h"

class SummonPurchaseButton final : public PurchaseButton {
 public:
  void Purchase() override;
};
