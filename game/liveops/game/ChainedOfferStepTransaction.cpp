/*
 * Carries out the purchase of one chained-offer step, along one of three routes. After a check
 * that the step can still be bought, a store step is recorded and handed to the inner transaction,
 * a video step goes to the rewarded-video ledger, and any other step is paid by the inner
 * transaction and granted in its callback. The manager's services are looked up when needed, never
 * kept across a payment.
 */
#include "game/liveops/game/ChainedOfferStepTransaction.h"

#include "engine/async/Task.h"
#include "engine/log/Log.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/data/records/AdsSave.h"
#include "game/liveops/game/ChainedOfferPurchases.h"
#include "game/liveops/game/LiveOpsManager.h"
#include "game/items/rewarded/RewardedGrantLedger.h"

namespace {

// Read at each use: the manager and the grant path are the scene's, and a
// video may end after they were replaced.
ChainedOfferPurchases* Purchases() {
  LiveOpsManager* manager = LiveOpsManager::Instance();
  return manager ? manager->GetCommerce().purchases : nullptr;
}

// The manager holds a getter rather than the system itself, so both the getter and what it returns
// may be missing.
RewardSystem* Rewards() {
  LiveOpsManager* manager = LiveOpsManager::Instance();
  return manager && manager->GetCommerce().rewards ? manager->GetCommerce().rewards() : nullptr;
}

RewardedGrantLedger* Videos() {
  LiveOpsManager* manager = LiveOpsManager::Instance();
  return manager && manager->GetCommerce().videos ? manager->GetCommerce().videos() : nullptr;
}

// The ledger lives as long as the game; the completion is the buy button's,
// which guards itself against its button being gone when the video ends.
engine::Task<> WatchAsync(RewardedGrantLedger& videos, RewardedIntent intent, std::function<void(bool)> onComplete) {
  // Intent and callback are parameters by value, so the coroutine still owns them after
  // ExecuteTransaction has returned; only the ledger is borrowed.
  const bool granted = co_await videos.ShowAsync(std::move(intent));
  if (granted)
    if (NotificationService* bus = NotificationEventExtensions::GetNotificationService())
      bus->Notify(NotificationMeta::RVWatched);
  onComplete(granted);
}

}  // namespace

void ChainedOfferStepTransaction::ExecuteTransaction(std::function<void(bool)> onComplete,
                                                     TransactionLocation location) {
  ChainedOfferPurchases* purchases = Purchases();
  if (!purchases || !purchases->CanBuy(_offerKey, _step)) {
    if (!purchases) engine::Log::Error("No chained-offer purchases are set up; the step of " + _offerKey + " is not sold.");
    onComplete(false);
    return;
  }
  if (_payment == Payment::Store) {
    // The record has to exist before the store is asked, since the later grant relies on it. If it
    // cannot be made, the inner transaction never runs.
    if (!purchases->RecordPendingStep(_offerKey, _step)) {
      onComplete(false);
      return;
    }
    _inner->ExecuteTransaction(std::move(onComplete), location);
    return;
  }
  if (_payment == Payment::Video) {
    RewardedGrantLedger* videos = Videos();
    if (!videos) {
      engine::Log::Error("No rewarded videos are set up; the step of " + _offerKey + " is not sold.");
      onComplete(false);
      return;
    }
    engine::Forget(WatchAsync(*videos, ChainedOfferPurchases::VideoIntent(_offerKey, _step), std::move(onComplete)));
    return;
  }
  // The callback copies the key and the step and does not capture this action, which may be gone
  // when the payment ends.
  _inner->ExecuteTransaction(
      [key = _offerKey, step = _step, onComplete = std::move(onComplete)](bool success) {
        if (!success) return onComplete(false);
        ChainedOfferPurchases* purchases = Purchases();
        RewardSystem* rewards = Rewards();
        if (!purchases || !rewards) {
          engine::Log::Error("The step of the chained offer " + key + " was paid but nothing can grant it now.");
          return onComplete(false);
        }
        // Success here means granted, not just paid: an empty result from GrantStep is reported as
        // false.
        onComplete(purchases->GrantStep(key, step, *rewards).has_value());
      },
      location);
}
