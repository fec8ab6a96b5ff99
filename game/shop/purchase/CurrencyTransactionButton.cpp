/*
 * Ties one price to one currency transaction: Initialize builds the transaction, follows its
 * purchasable state and hooks the press, and a press runs the transaction and reports the outcome.
 * The price's colour and the not-purchasable object change together, driven by the transaction's
 * checker or, through UpdateGraphics, by the balance itself.
 */
#include "game/shop/purchase/CurrencyTransactionButton.h"

#include "engine/log/Log.h"
#include "game/items/currencies/CurrencyService.h"

void CurrencyTransactionButton::Initialize(int32_t cost) {
  _cost = cost;
  Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  const CurrencySO* currency = currencies ? currencies->Get(_currency) : nullptr;
  if (!currency) {
    engine::Log::Error("No currency service knows the button's currency; the price cannot be paid.");
    return;
  }
  // The old handler is registered with the old transaction's checker, so it is dropped before the
  // next line destroys that transaction.
  _availability.Reset();
  _transaction = std::make_unique<CurrencyTransaction>(*currency, cost, currency->GetMoreOptions);
  _availability =
      _transaction->PurchasableChecker().Register([this](bool purchasable) { SetNotPurchasableState(!purchasable); });
  if (_costText) _costText->SetText(std::to_string(cost));
  // One press handler, however often the button is given a price.
  if (_button && !_press.Active()) _press = _button->onClick.Subscribe([this] { OnPressed(); });
  SetNotPurchasableState(!_transaction->PurchasableChecker().IsPurchasable());
}

void CurrencyTransactionButton::OnPressed() {
  // A price of 0 or less is free: success is reported without running a transaction.
  if (_cost < 1) {
    OnTransactionCompleted(true);
    return;
  }
  if (!_transaction) return;
  _transaction->ExecuteTransaction([this](bool hasConsumed) { OnTransactionCompleted(hasConsumed); },
                                   _transactionLocation);
}

void CurrencyTransactionButton::OnTransactionCompleted(bool hasConsumed) {
  _onTransactionCompleteEvent.Invoke(hasConsumed);
  if (!hasConsumed && _transaction) _transaction->OnNotPurchasable();
}

void CurrencyTransactionButton::SetNotPurchasableState(bool enabled) {
  if (_costText) _costText->color = enabled ? _notPurchasableStateColor : _purchasableStateColor;
  if (!_notPurchasableStateGameObject) {
    engine::Log::Error("_notPurchasableStateGameObject is null");
    return;
  }
  _notPurchasableStateGameObject->SetActive(enabled);
}

void CurrencyTransactionButton::UpdateGraphics() {
  SetNotPurchasableState(false);
  Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  // Strictly less: a balance of 50 pays a cost of 50, and 49 does not.
  if (currencies && currencies->GetAmount(_currency) < _cost) SetNotPurchasableState(true);
}
