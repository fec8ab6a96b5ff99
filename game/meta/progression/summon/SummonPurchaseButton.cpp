/*
 * Settles a press in order: without a transaction nothing happens, a payable one executes and
 * returns, and the remaining paths end by reporting failure.
 */
#include "game/meta/progression/summon/SummonPurchaseButton.h"

#include "game/items/transactions/ITransaction.h"

void SummonPurchaseButton::Purchase() {
  if (!GetCurrentTransaction()) return;
  if (IsPurchasable() && !ForceBlockPurchase()) {
    ExecutePurchase();
    return;
  }
  // A forced block skips both offers but still raises completion with false.
  if (!ForceBlockPurchase())
    if (auto* callback = dynamic_cast<INotPurchasableCallback*>(GetCurrentTransaction().get())) {
      if (_showGetMorePopUp) OpenGetMoreGems();
      else
        callback->OnNotPurchasable();
    }
  RaiseOnComplete(false);
}
