/*
 * Tries to spend the cost from `gemCurrency`; a null currency, a negative cost or a failed
 * `Consume` also ends in `GemShopRequested`.
 */
#include "game/battle/shop/GemTransactionHelper.h"

#include "game/items/currencies/CurrencySO.h"

bool GemTransactionHelper::TryBuy(int32_t cost) {
  if (gemCurrency && cost >= 0 && gemCurrency->Amount() >= cost && gemCurrency->Consume(cost, transactionLocation)) {
    PurchaseSuccessful.Invoke();
    return true;
  }
  GemShopRequested.Invoke();
  return false;
}
