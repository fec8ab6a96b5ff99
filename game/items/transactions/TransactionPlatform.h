#pragma once
// What the transactions need of the publisher's SDK and of the store-result
// channel: rewarded videos, store purchases, localised prices and a
// processing indicator that blocks the screen while a purchase runs. The SDK
// bridge installs its implementation at start-up; without one no video is
// loaded and the store is not initialised, so nothing can be bought that way.
#include <functional>
#include <string>

#include "engine/event/Event.h"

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
  // The result of every purchase: the product id and its success.
  virtual engine::Event<const std::string&, bool>& PurchaseConcluded() = 0;
  virtual std::string GetLocalizedProductPrice(const std::string& productId) = 0;

  virtual void ShowProcessing(bool visible) = 0;
};

namespace TransactionPlatform {
// Null when none is installed.
ITransactionPlatform* Current();
// The SDK bridge (or a test) installs its platform; null removes it.
void Install(ITransactionPlatform* platform);
}  // namespace TransactionPlatform
