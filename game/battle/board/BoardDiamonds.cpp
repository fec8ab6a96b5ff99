/*
 * Looks the currency service up again on each call instead of holding on to it, and shares one
 * event between those who ask for the gem shop and those who open it.
 */
#include "game/battle/board/BoardDiamonds.h"

#include "game/data/records/ItemNames.h"
#include "game/items/currencies/CurrencyService.h"

namespace BoardDiamonds {

double Balance() {
  Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  return currencies ? currencies->GetAmount(ItemNames::Diamonds) : 0;
}

bool TrySpend(int32_t amount, TransactionLocation location) {
  Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  // A price of 0 passes these checks and still goes to Consume.
  if (!currencies || amount < 0 || Balance() < amount) return false;
  return currencies->Consume(ItemNames::Diamonds, amount, location);
}

engine::Event<>& OnGemShopRequested() {
  static engine::Event<> requested;
  return requested;
}

}  // namespace BoardDiamonds
