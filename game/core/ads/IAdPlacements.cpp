/*
 * Routes the battle's ad requests to the first provider found, and reports "not shown" or "not
 * earned" when there is none. The context is searched on each request, so a provider registered
 * later is picked up by the next one.
 */
#include "game/core/ads/IAdPlacements.h"

#include "engine/async/TaskCompletionSource.h"
#include "game/core/ads/IFullScreenInterstitials.h"
#include "game/core/ads/SdkAds.h"
#include "game/kernel/ContextLookup.h"

namespace AdPlacements {

engine::Task<> ShowInterstitialAsync(std::string triggerId, std::function<void(bool)> onDone,
                                     bool checkExcludedWaves) {
  if (IAdPlacements* ads = ContextLookup::Find<IAdPlacements>()) {
    co_await ads->ShowInterstitialAsync(std::move(triggerId), std::move(onDone), checkExcludedWaves);
    co_return;
  }
  if (IFullScreenInterstitials* interstitials = ContextLookup::Find<IFullScreenInterstitials>()) {
    // The returned flag is dropped because the outcome reaches the caller through `onDone`.
    co_await interstitials->ShowInterstitialAsync(std::move(triggerId), std::move(onDone), checkExcludedWaves);
    co_return;
  }
  if (onDone) onDone(false);
}

engine::Task<bool> ShowRewardedAsync(std::string placement) {
  if (IAdPlacements* ads = ContextLookup::Find<IAdPlacements>()) co_return co_await ads->ShowRewardedAsync(std::move(placement));
  // The battle's own videos (a revive, doubled rewards) end with their battle:
  // nothing of them outlives the process, so they need no durable intent.
  if (!OrvanePimentra::IsRewardedVideoAvailable()) co_return false;
  engine::TaskCompletionSource<bool> watched;
  // The callback may run before this call returns, as it does under the tester switch; the task is
  // then already complete when it is awaited below.
  OrvanePimentra::ShowRewardedVideo([watched](bool earned) mutable { watched.TrySetResult(earned); }, placement);
  co_return co_await watched.GetTask();
}

}  // namespace AdPlacements
