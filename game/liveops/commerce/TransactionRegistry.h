#pragma once
// Every live-ops purchase in progress, and the transactions file that
// outlives the process: a receipt is pending from its start (or while paid
// and not yet granted) and archived when its transaction completes. At each
// start the pending receipts become transactions again, so a store result
// delivered after a kill still finds its purchase.
#include <memory>
#include <string_view>

#include "engine/event/Event.h"
#include "game/liveops/commerce/Transaction.h"

namespace TransactionRegistry {

inline constexpr const char* kFileName = "orvanelive_local_transactions.json";
// The newest archived receipts kept; older ones are of no use to anyone.
inline constexpr size_t kArchiveKept = 500;

// Keeps the host's grant, then relaunches the pending receipts not yet
// registered: a paid one is granted again, a store one waits for its store
// result, any other is failed (nothing would ever complete it).
void Initialize(Transaction::RewardingFunction rewardingFunc);
// Records the receipt as pending, then starts the payment.
void Start(const std::shared_ptr<Transaction>& transaction);
// Records it, then validates its payment at once.
void Restore(const std::shared_ptr<Transaction>& transaction);
std::shared_ptr<Transaction> GetTransactionByPurchaseId(std::string_view purchaseId);
// The first registered store transaction of that product.
std::shared_ptr<Transaction> GetTransactionBySKU(std::string_view productId);
// (receipt, success) after every completion.
engine::Event<const TransactionReceipt&, bool>& transactionCompleted();
const TransactionReceipts& Receipts();

}  // namespace TransactionRegistry
