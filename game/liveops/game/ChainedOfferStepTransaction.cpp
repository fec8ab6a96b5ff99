#include "game/liveops/game/ChainedOfferStepTransaction.h"

#include "engine/log/Log.h"
#include "game/liveops/game/ChainedOfferPurchases.h"
#include "game/liveops/game/LiveOpsManager.h"

namespace {

// Read at each use: the manager and the grant path are the scene's, and a
// video may end after they were replaced.
ChainedOfferPurchases* Purchases() {
  LiveOpsManager* manager = LiveOpsManager::Instance();
  return manager ? manager->GetCommerce().purchases : nullptr;
}

RewardSystem* Rewards() {
  LiveOpsManager* manager = LiveOpsManager::Instance();
  return manager && manager->GetCommerce().rewards ? manager->GetCommerce().rewards() : nullptr;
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
  if (_storePaid) {
    if (!purchases->RecordPendingStep(_offerKey, _step)) {
      onComplete(false);
      return;
    }
    _inner->ExecuteTransaction(std::move(onComplete), location);
    return;
  }
  _inner->ExecuteTransaction(
      [key = _offerKey, step = _step, onComplete = std::move(onComplete)](bool success) {
        if (!success) return onComplete(false);
        ChainedOfferPurchases* purchases = Purchases();
        RewardSystem* rewards = Rewards();
        if (!purchases || !rewards) {
          engine::Log::Error("The step of the chained offer " + key + " was paid but nothing can grant it now.");
          return onComplete(false);
        }
        onComplete(purchases->GrantStep(key, step, *rewards).has_value());
      },
      location);
}
