#pragma once
// What the transactions need of the publisher's SDK: rewarded videos, the
// store, localised prices and a processing indicator that blocks the screen
// while a purchase runs. The SDK bridge installs its implementation at
// start-up; without one no video is loaded and the store is not initialised,
// so nothing can be bought that way.
//
// The store half is raw: `PurchaseDelivered` carries every delivery as the
// store sends it (again after a restart, twice, late). Only the game's one
// grant path listens to it; it grants a transaction once, then finishes it,
// then tells the purchase's waiters through `PurchaseConcluded` below.
#include <functional>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/platform/Store.h"
#include "game/items/rewards/RewardData.h"

// A store purchase that has ended for the player: paid and granted, or failed.
struct PurchaseConclusion {
  std::string ProductId;
  bool Success = false;
  // What the purchase granted (none for a failure).
  std::vector<RewardData> Rewards;
  // Set by a waiter that shows the granted items itself (its button animates
  // them); when none did, the grant path shows them in a rewards popup.
  bool Shown = false;
  // Set by the first waiter that reports the purchase to analytics, so that
  // one purchase is reported once however many views wait for its product;
  // when none did, the grant path reports it.
  bool Tracked = false;
};

class ITransactionPlatform {
 public:
  virtual ~ITransactionPlatform() = default;

  virtual bool IsRewardedVideoAvailable() = 0;
  // Calls `onComplete` with whether the video was watched to its reward.
  virtual void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& placement) = 0;
  virtual void OnRewardedVideoButtonShown(const std::string& placement) = 0;
  // Raised with the new availability (a loaded video true, none false).
  virtual engine::Event<bool>& RewardedVideoAvailabilityChanged() = 0;

  virtual bool IsStoreInitialized() = 0;
  // Raised with whether the store is initialised after each status update.
  virtual engine::Event<bool>& StoreStatusChanged() = 0;
  virtual void Purchase(const std::string& productId) = 0;
  virtual engine::Event<const engine::StoreReceipt&>& PurchaseDelivered() = 0;
  // The paid transactions the game has not finished.
  virtual std::vector<engine::StoreReceipt> UnfinishedTransactions() = 0;
  // Tells the store the transaction is granted; it is never delivered again.
  virtual void FinishTransaction(const std::string& transactionId) = 0;
  // Delivers the owned non-consumables again, then calls `done`.
  virtual void RestorePurchases(std::function<void()> done) = 0;
  virtual std::string GetLocalizedProductPrice(const std::string& productId) = 0;

  virtual void ShowProcessing(bool visible) = 0;
};

namespace TransactionPlatform {
// Null when none is installed.
ITransactionPlatform* Current();
// The SDK bridge (or a test) installs its platform; null removes it, and so
// does the engine's reset.
void Install(ITransactionPlatform* platform);
// Raised by the grant path once per purchase that ended (never for a
// re-delivery of a granted transaction); the store transaction and the store
// buttons wait on it.
engine::Event<PurchaseConclusion&>& PurchaseConcluded();
}  // namespace TransactionPlatform
