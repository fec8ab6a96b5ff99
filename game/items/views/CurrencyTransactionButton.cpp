/*
 * Binds one button to a currency payment: Initialize builds the transaction and follows its
 * checker for the look, and Purchase runs it and raises the result.
 */
#include "game/items/views/CurrencyTransactionButton.h"

#include "engine/log/Log.h"
#include "game/items/NumberExtension.h"

void CurrencyTransactionButton::Awake() {
  if (_button) _click = _button->onClick.Subscribe([this] { Purchase(); });
}

void CurrencyTransactionButton::Initialize(const CurrencySO& currency, double price) {
  // Dropped first, because it belongs to the checker of the transaction replaced below.
  _purchasable.Reset();
  _transaction = std::make_unique<CurrencyTransaction>(currency, price);
  _purchasable =
      _transaction->PurchasableChecker().Register([this](bool purchasable) { SetNotPurchasableState(!purchasable); });
  if (_priceText) _priceText->SetText(NumberExtension::Format(price, 1));
  GetGameObject().SetActive(true);
}

void CurrencyTransactionButton::Purchase() {
  if (!_transaction) return;
  // A price of 0.5 reports success here without a transaction being run.
  if (_transaction->Amount() < 1) {
    OnTransactionCompleted.Invoke(true);
    return;
  }
  // The callback may run after the button is gone, so it holds a reference it can test instead of
  // a bare this.
  engine::Ref<CurrencyTransactionButton> self = this;
  _transaction->ExecuteTransaction(
      [self](bool spent) {
        if (!self) return;
        if (!spent && self->_transaction) self->_transaction->OnNotPurchasable();
        self->OnTransactionCompleted.Invoke(spent);
      },
      _location);
}

void CurrencyTransactionButton::SetNotPurchasableState(bool enabled) {
  if (_priceText) _priceText->color = enabled ? _notPurchasableStateColor : _purchasableStateColor;
  if (!_notPurchasableStateGameObject) {
    engine::Log::Error("_notPurchasableStateGameObject is null");
    return;
  }
  _notPurchasableStateGameObject->SetActive(enabled);
}

void CurrencyTransactionButton::UpdateGraphics() {
  if (!_transaction) return;
  // A balance equal to the price is enough: 100 against 100 shows as purchasable.
  SetNotPurchasableState(_transaction->Currency().Amount() < _transaction->Amount());
}
