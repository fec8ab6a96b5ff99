#pragma once
// Diamonds into a missing amount of another currency, as the get-more popup
// and its convert option offer it. The diamonds are charged for the missing
// amount and the whole of it (rounded up) is granted, so the buy button that
// opened the flow becomes affordable.
#include <functional>
#include <memory>
#include <string>

#include "game/items/transactions/CurrencyTransactions.h"

class GetMoreConversion {
 public:
  // False, and nothing to pay, when no converter from diamonds to the item exists.
  bool Bind(const CurrencySO& item, double needed);
  // Null when unbound.
  CurrencyTransaction* Transaction() const { return _transaction.get(); }
  // The diamond price, white when affordable, red when not.
  std::string PriceText() const;
  // Pays; on success grants the missing amount and runs `done`. Too few
  // diamonds take the transaction's own not-purchasable path.
  void Pay(std::function<void()> done);

 private:
  const CurrencySO* _item = nullptr;
  double _needed = 0;
  std::unique_ptr<CurrencyTransaction> _transaction;
};
