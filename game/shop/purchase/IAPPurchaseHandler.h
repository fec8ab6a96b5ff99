#pragma once
// The store-result channel. It follows the store's start and its failed
// purchases (with the failure popup), and after the grant path has granted a
// paid transaction it tells the purchase's waiters: the store transaction
// behind a buy button and the store buttons. A granted purchase that nobody
// waited for any more (it came after the button's time-out, or at the next
// start) is shown in a rewards popup.
//
// It grants nothing itself: granting is the grant path's (PurchaseService).
#include <string>

#include "engine/event/Event.h"
#include "engine/platform/Store.h"
#include "game/items/transactions/TransactionPlatform.h"
#include "game/shop/purchase/PurchaseService.h"

using OrvanePurchaseFailureReason = engine::StoreFailureReason;

class IAPPurchaseHandler {
 public:
  IAPPurchaseHandler(ITransactionPlatform& platform, PurchaseService& purchases);

  // Whether the store has reported its start (either outcome).
  static bool IsInitialized();
  // Whether the store has started and is ready to sell.
  static bool IsReady();
  // Raised with whether the store is ready, at its start report.
  static engine::Event<bool>& OnInitializationCompleted();
  // Raised once per purchase that ended: granted, failed or cancelled.
  static engine::Event<PurchaseConclusion&>& OnPurchaseConcluded() { return TransactionPlatform::PurchaseConcluded(); }
  static engine::Event<>& RestorePurchasesFinished();
  static void RaiseRestorePurchasesFinished() { RestorePurchasesFinished().Invoke(); }

  void OnInitializeSuccess();
  void OnInitializeFailure();
  // A failed purchase: the failure popup (none for a cancel), then the
  // conclusion with false. Never throws back into the store.
  void OnPurchaseFailure(OrvanePurchaseFailureReason reason, const std::string& productId);
  // The failure popup alone.
  static void HandlePurchaseError(OrvanePurchaseFailureReason reason);

 private:
  void OnGranted(const PurchaseService::Granted& granted);
  // Tells the waiters; false when a waiter threw (logged).
  static bool Conclude(PurchaseConclusion& conclusion);

  PurchaseService& _purchases;
  engine::Subscription _status, _delivered, _granted;
};
