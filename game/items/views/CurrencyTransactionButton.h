#pragma once
// A button that pays a price in one currency: it shows the price, spends it
// when pressed and reports whether it was spent. A price below 1 is paid at
// once, without touching the balance. A press the balance does not cover
// spends nothing, reports false and opens the currency's get-more flow.
// While the balance does not cover the price the button shows its
// not-purchasable state (the price in its colour and a warning object), and
// it follows the balance without being initialised again.
#include <memory>

#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/items/transactions/CurrencyTransactions.h"

class CurrencyTransactionButton final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> _priceText;  // optional
  TransactionLocation _location = TransactionLocation::None;
  engine::Ref<engine::GameObject> _notPurchasableStateGameObject;
  engine::Color _notPurchasableStateColor{1, 0, 0, 1};
  engine::Color _purchasableStateColor{1, 1, 1, 1};

  // Raised after each press with whether the price was paid.
  engine::Event<bool> OnTransactionCompleted;

  void Initialize(const CurrencySO& currency, double price);
  void Purchase();
  double Price() const { return _transaction ? _transaction->Amount() : 0; }
  // Re-applies the state from the balance.
  void UpdateGraphics();

 protected:
  void Awake() override;

 private:
  void SetNotPurchasableState(bool enabled);

  std::unique_ptr<CurrencyTransaction> _transaction;
  engine::Subscription _click;
  engine::Subscription _purchasable;
};
