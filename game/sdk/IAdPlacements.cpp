/*
 * Forwards ad requests to whichever IAdPlacements the context lookup finds at the moment of the
 * call, and answers false itself when it finds none.
 */
#include "game/sdk/IAdPlacements.h"

#include "game/kernel/ContextLookup.h"

namespace AdPlacements {

engine::Task<> ShowInterstitialAsync(std::string triggerId, std::function<void(bool)> onDone,
                                     bool checkExcludedWaves) {
  if (IAdPlacements* ads = ContextLookup::Find<IAdPlacements>()) {
    co_await ads->ShowInterstitialAsync(std::move(triggerId), std::move(onDone), checkExcludedWaves);
    co_return;
  }
  // Without this answer, a caller waiting on the callback would never hear back.
  if (onDone) onDone(false);
}

engine::Task<bool> ShowRewardedAsync(std::string placement) {
  if (IAdPlacements* ads = ContextLookup::Find<IAdPlacements>()) co_return co_await ads->ShowRewardedAsync(std::move(placement));
  co_return false;
}

}  // namespace AdPlacements
