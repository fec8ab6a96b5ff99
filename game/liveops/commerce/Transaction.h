#pragma once
// One purchase of a live offer: its receipt (what, at what price, for which
// rewards, under which id) and the payment that collects the price. Once
// paid, the host grants the rewards through the rewarding function.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/event/Event.h"
#include "game/liveops/commerce/Payments.h"
#include "game/liveops/commerce/Prices.h"
#include "game/liveops/features/Reward.h"

struct TransactionReceipt {
  std::string purchaseId;  // the feature's id, or "restore_" + a product id
  std::shared_ptr<IPrice> price;
  std::vector<ItemToQuantity> rewards;
  std::string uuid;
  // Paid, its rewards not granted yet: the grant is tried again at the next start.
  bool paid = false;
  bool operator==(const TransactionReceipt&) const = default;  // the price by identity
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("purchaseId", &TransactionReceipt::purchaseId), Field("price", &TransactionReceipt::price),
                      Field("rewards", &TransactionReceipt::rewards), Field("uuid", &TransactionReceipt::uuid),
                      Field("paid", &TransactionReceipt::paid)};
  }
  std::string ToString() const;
};

struct TransactionReceipts {
  std::vector<TransactionReceipt> pendingTransactions;
  std::vector<TransactionReceipt> archivedTransactions;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("pendingTransactions", &TransactionReceipts::pendingTransactions),
                      Field("archivedTransactions", &TransactionReceipts::archivedTransactions)};
  }
};

// Made shared: a completion handler may drop the last other owner.
class Transaction : public std::enable_shared_from_this<Transaction> {
 public:
  using RewardingFunction = std::function<bool(Transaction&)>;

  // Throws std::invalid_argument "Purchase is null" without a price, and
  // std::logic_error for a price of no known kind.
  Transaction(std::string purchaseId, std::shared_ptr<IPrice> price, const Offers::Reward& reward);
  explicit Transaction(TransactionReceipt receipt);

  void Start() { _payment->Start(); }
  // A store result: paid (or restored), or failed.
  void ValidatePayment() { _payment->SetState(PaymentState::Paid); }
  void Fail() { _payment->SetState(PaymentState::Failed); }
  // Grants the rewards of a payment already collected (a paid receipt of an earlier run).
  void RetryRewards();

  // The host's grant; the transaction stays paid and pending when it refuses.
  engine::Event<> rewardingRefused;
  std::vector<RewardingFunction> rewardingFunc;
  engine::Event<Transaction&, bool> transactionCompleted;

  bool IsSuccess() const { return _isSuccess; }
  const TransactionReceipt& Receipt() const { return _receipt; }
  const std::vector<ItemToQuantity>& Rewards() const { return _receipt.rewards; }
  PaymentState State() const { return _payment->State(); }

 private:
  void OnStateChanged(PaymentState state);
  void Complete(bool success);

  std::unique_ptr<IPayment> _payment;
  TransactionReceipt _receipt;
  engine::Subscription _paymentSubscription;
  bool _isSuccess = false;
};
