#pragma once
// The transactions' platform over the SDK: the store (engine::Store) with its
// purchases, deliveries, unfinished transactions and prices, the processing
// popup that covers the screen while a purchase runs, and the SDK's rewarded
// videos.
#include "engine/event/Event.h"
#include "game/items/transactions/TransactionPlatform.h"
#include "game/ui/screens/ProcessingPopup.h"

class StoreTransactionPlatform final : public ITransactionPlatform {
 public:
  // Takes the store's callbacks; the store's own configuration is the caller's.
  StoreTransactionPlatform();
  ~StoreTransactionPlatform() override;

  static constexpr const char* kProductsPath = "Shop/StoreProducts.json";
  static constexpr const char* kStateFile = "StoreTransactions.json";
  // Starts the store with the shipped product list and its transactions file
  // in the data folder. A missing or malformed list is logged: nothing is sold.
  static void ConfigureStore();

  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& placement) override;
  void OnRewardedVideoButtonShown(const std::string& placement) override;
  engine::Event<bool>& RewardedVideoAvailabilityChanged() override { return _videoChanged; }

  bool IsStoreInitialized() override;
  engine::Event<bool>& StoreStatusChanged() override { return _storeStatusChanged; }
  void Purchase(const std::string& productId) override;
  engine::Event<const engine::StoreReceipt&>& PurchaseDelivered() override { return _delivered; }
  std::vector<engine::StoreReceipt> UnfinishedTransactions() override;
  void FinishTransaction(const std::string& transactionId) override;
  void RestorePurchases(std::function<void()> done) override;
  std::string GetLocalizedProductPrice(const std::string& productId) override;
  // The same time-out as the store transaction's: a store that never answers
  // must not hold the screen for good.
  void ShowProcessing(bool visible) override;

 private:
  engine::Event<bool> _videoChanged;
  engine::Subscription _videoLoaded;
  engine::Event<bool> _storeStatusChanged;
  engine::Event<const engine::StoreReceipt&> _delivered;
  PopupBuilder<ProcessingPopup> _processing;
};
