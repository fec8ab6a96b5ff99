#pragma once
// The shop result that grants a currency bought with diamonds, at the rate of
// the diamonds-to-that-currency converter.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSO.h"

class ConvertTransactionResult {
 public:
  // Without a converter the one of the context's currency service is found on first use.
  ConvertTransactionResult(const CurrencySO& reward, double amount, double discount = 1,
                           const ICurrencyConverter* converter = nullptr)
      : _reward(&reward), _amount(amount), _discount(discount), _converter(converter) {}

  // One simple drop of the granted amount, as a whole number.
  std::vector<std::unique_ptr<ItemDrop>> GetDrops();
  // Claims the granted amount and flies it from the screen position.
  void OnTransactionCompleted(engine::Vector2 screenPosition, TransactionLocation location);
  // The converted amount times the discount, rounded half to even; 0 (logged)
  // without a converter.
  double AmountGranted();

 private:
  const CurrencySO* _reward;
  double _amount;
  double _discount;
  const ICurrencyConverter* _converter;
};
