#pragma once
// The small soft-currency price button of the battle screens: given a price
// in one currency it shows the price in a purchasable or not-purchasable
// colour, spends it when pressed and reports whether it was spent.
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/items/ItemNames.h"
#include "game/items/transactions/CurrencyTransactions.h"

class CurrencyTransactionButton : public engine::Behaviour {
 public:
  // Authored on the template.
  ItemNames _currency = ItemNames::Diamonds;
  TransactionLocation _transactionLocation = TransactionLocation::None;
  engine::Ref<engine::Text> _costText;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::GameObject> _notPurchasableStateGameObject;
  engine::Color _notPurchasableStateColor{1, 0, 0, 1};
  engine::Color _purchasableStateColor{1, 1, 1, 1};

  // Raised after each press with whether the price was spent.
  engine::Event<bool>& TransactionCompleted() { return _onTransactionCompleteEvent; }

  // A new price: a new transaction, the state shown from the balance.
  void Initialize(int32_t cost);
  // Hides the button (no price applies).
  void Disable() { GetGameObject().SetActive(false); }
  void UpdateGraphics();
  int32_t Cost() const { return _cost; }

 private:
  void OnPressed();
  void OnTransactionCompleted(bool hasConsumed);
  void SetNotPurchasableState(bool enabled);

  std::unique_ptr<CurrencyTransaction> _transaction;
  engine::Event<bool> _onTransactionCompleteEvent;
  int32_t _cost = 0;
  engine::Subscription _availability;
  engine::Subscription _press;
};
