#include "game/liveops/game/OrvaneLivePurchaseManager.h"

#include "engine/log/Log.h"
#include "game/items/transactions/TransactionPlatform.h"
#include "game/liveops/commerce/TransactionRegistry.h"
#include "game/liveops/game/ChainedOfferPurchases.h"

OrvaneLivePurchaseManager::OrvaneLivePurchaseManager(ChainedOfferPurchases& chainedOffers, PurchaseService& purchases,
                                                     ITransactionPlatform& platform)
    : _chainedOffers(chainedOffers), _purchases(purchases), _platform(platform) {
  // The grant path takes paid results only; a failure ends the live-ops purchase that waits for it.
  _delivered = platform.PurchaseDelivered().Subscribe([](const engine::StoreReceipt& receipt) {
    if (receipt.Success) return;
    if (std::shared_ptr<Transaction> transaction = TransactionRegistry::GetTransactionBySKU(receipt.ProductId))
      transaction->Fail();
  });
}

bool OrvaneLivePurchaseManager::Knows(const engine::StoreReceipt& receipt) const {
  return _chainedOffers.Knows(receipt) || TransactionRegistry::GetTransactionBySKU(receipt.ProductId) != nullptr;
}

std::vector<RewardData> OrvaneLivePurchaseManager::Apply(const engine::StoreReceipt& receipt, RewardSystem& rewards) {
  if (_chainedOffers.Knows(receipt)) return _chainedOffers.Apply(receipt, rewards);
  std::shared_ptr<Transaction> transaction = TransactionRegistry::GetTransactionBySKU(receipt.ProductId);
  if (!transaction) return {};
  transaction->ValidatePayment();
  // A refused grant keeps the live-ops receipt paid and pending: the
  // registry grants it again at the next start, and this store transaction,
  // recorded as granted, is not delivered again.
  if (!transaction->IsSuccess())
    engine::Log::Warning("The live-ops purchase " + transaction->Receipt().purchaseId + " of " + receipt.ProductId +
                         " is paid; its rewards are granted at the next start.");
  return {};
}

void OrvaneLivePurchaseManager::SettleUnfinished() {
  for (const engine::StoreReceipt& receipt : _platform.UnfinishedTransactions())
    if (Knows(receipt)) _purchases.Deliver(receipt);
}
