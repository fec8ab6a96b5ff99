/*
 * Carries a purchase from payment to granted rewards by following the payment's state changes.
 * Paid asks the rewarding functions; if all agree, the payment moves to Rewarded, and that change,
 * heard through the same subscription, completes the transaction. A refusal leaves it open for a
 * later retry. Completion reports the outcome first and then empties the handler lists.
 */
#include "game/liveops/commerce/Transaction.h"

#include <stdexcept>

#include "engine/text/Guid.h"

std::string TransactionReceipt::ToString() const {
  std::string text = "PurchaseId: " + purchaseId + ", Price: " + (price ? price->ToString() : "") + ", UUID: " + uuid +
                     ", Rewards: ";
  if (rewards.empty()) return text + "No rewards";
  for (const ItemToQuantity& entry : rewards) text += entry.itemName + " x" + std::to_string(entry.quantity) + ", ";
  return text;
}

Transaction::Transaction(std::string purchaseId, std::shared_ptr<IPrice> price, const Offers::Reward& reward)
    : Transaction(TransactionReceipt{std::move(purchaseId), std::move(price), reward.items,
                                     engine::Guid::NewGuid().ToString(), false}) {}

// _payment is declared before _receipt, so it is created from receipt.price before the receipt is
// moved from. Swapping the two members would make it read a moved-from receipt.
Transaction::Transaction(TransactionReceipt receipt) : _payment(PurchaseFactory::Create(receipt.price)), _receipt(std::move(receipt)) {
  if (!_payment) throw std::invalid_argument("Purchase is null");
  _paymentSubscription = _payment->stateChanged.Subscribe([this](PaymentState state) { OnStateChanged(state); });
}

void Transaction::RetryRewards() { OnStateChanged(PaymentState::Paid); }

void Transaction::OnStateChanged(PaymentState state) {
  switch (state) {
    case PaymentState::None:
    case PaymentState::Started: break;
    case PaymentState::Failed: Complete(false); break;
    case PaymentState::Paid: {
      bool granted = !rewardingFunc.empty();
      // After one refusal the later functions are not called; an empty list also counts as a
      // refusal.
      for (const auto& grant : rewardingFunc) granted = granted && grant(*this);
      if (granted) {
        _payment->SetState(PaymentState::Rewarded);
        return;
      }
      // Paid and not granted: the player keeps the right to the rewards, and
      // a store result is not acknowledged, so it is delivered again.
      _receipt.paid = true;
      rewardingRefused.Invoke();
      break;
    }
    case PaymentState::Rewarded: Complete(true); break;
  }
}

void Transaction::Complete(bool success) {
  std::shared_ptr<Transaction> self = weak_from_this().lock();  // alive to the end of this call
  _isSuccess = success;
  // Cleared before the handlers run, so a receipt they copy is no longer marked as paid.
  _receipt.paid = false;
  transactionCompleted.Invoke(*this, success);
  _paymentSubscription.Reset();
  rewardingFunc.clear();
  transactionCompleted.Clear();
  rewardingRefused.Clear();
}
