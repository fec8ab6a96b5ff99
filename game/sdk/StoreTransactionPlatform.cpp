#include "game/sdk/StoreTransactionPlatform.h"

#include "game/items/transactions/Transactions.h"

StoreTransactionPlatform::StoreTransactionPlatform() {
  engine::Store::SetInitCallback([this](bool ready) { _storeStatusChanged.Invoke(ready); });
  engine::Store::SetDeliveryCallback([this](const engine::StoreReceipt& receipt) { _delivered.Invoke(receipt); });
}

StoreTransactionPlatform::~StoreTransactionPlatform() {
  engine::Store::SetInitCallback({});
  engine::Store::SetDeliveryCallback({});
  ProcessingPopup::Cancel(_processing);
}

bool StoreTransactionPlatform::IsStoreInitialized() { return engine::Store::IsInitialized(); }
void StoreTransactionPlatform::Purchase(const std::string& productId) { engine::Store::Purchase(productId); }
std::vector<engine::StoreReceipt> StoreTransactionPlatform::UnfinishedTransactions() {
  return engine::Store::UnfinishedTransactions();
}
void StoreTransactionPlatform::FinishTransaction(const std::string& transactionId) {
  engine::Store::FinishTransaction(transactionId);
}
void StoreTransactionPlatform::RestorePurchases(std::function<void()> done) {
  engine::Store::RestorePurchases(std::move(done));
}
std::string StoreTransactionPlatform::GetLocalizedProductPrice(const std::string& productId) {
  return engine::Store::GetLocalizedPrice(productId);
}

void StoreTransactionPlatform::ShowProcessing(bool visible) {
  ProcessingPopup::Cancel(_processing);
  if (visible) _processing = ProcessingPopup::Request(static_cast<float>(IAPTransaction::kTimeoutSeconds));
}
