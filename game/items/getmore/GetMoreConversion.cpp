/*
 * Prices a missing amount in diamonds, charges it and grants the amount as a reward. `Bind` must
 * succeed before `Pay` has any effect.
 */
#include "game/items/getmore/GetMoreConversion.h"

#include <cmath>

#include "game/kernel/ContextLookup.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSystem.h"

// The old transaction is dropped first, so a failed bind leaves nothing to pay.
bool GetMoreConversion::Bind(const CurrencySO& item, double needed) {
  _item = &item;
  _needed = needed;
  _transaction.reset();
  Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  const ICurrencyConverter* converter = nullptr;
  if (!currencies || !currencies->GetConversion(ItemNames::Diamonds, item.Id, converter)) return false;
  const CurrencySO* diamonds = currencies->Get(converter->InCurrency());
  if (!diamonds) return false;
  _transaction = std::make_unique<CurrencyTransaction>(*diamonds, converter->GetAmountIn(needed));
  return true;
}

std::string GetMoreConversion::PriceText() const {
  return _transaction ? _transaction->GetPriceText({1, 1, 1, 1}, {1, 0, 0, 1}) : std::string();
}

void GetMoreConversion::Pay(std::function<void()> done) {
  if (!_transaction || !_item) return;
  if (!_transaction->PurchasableChecker().IsPurchasable()) {
    _transaction->OnNotPurchasable();
    return;
  }
  // Item and amount are copied into the callback, so a later `Bind` cannot change a running
  // payment. A need of 100.2 is priced as 100.2 and granted as 101. A failed payment grants
  // nothing and skips `done`.
  _transaction->ExecuteTransaction(
      [item = _item, needed = _needed, done = std::move(done)](bool success) {
        if (!success) return;
        if (auto* items = ContextLookup::Find<ItemService>())
          items->Reward().Claim(*item, std::ceil(needed), TransactionLocation::GetMore);
        if (done) done();
      },
      TransactionLocation::GetMore);
}
