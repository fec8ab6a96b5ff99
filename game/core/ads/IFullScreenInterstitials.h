#pragma once
// The interstitial service as the ad placements ask it for an ad: the service
// (game/sdk/ads/FullScreenInterstitialService.h), which stands above the
// battle and the store whose progress and popups it reads, implements it and
// is found in the game context.
#include <functional>
#include <string>

#include "engine/async/Task.h"

class IFullScreenInterstitials {
 public:
  virtual ~IFullScreenInterstitials() = default;
  // True when the ad was shown (or its pre-ad popup opened); `onComplete`
  // (may be empty) hears the ad's outcome once.
  virtual engine::Task<bool> ShowInterstitialAsync(std::string triggerId, std::function<void(bool)> onComplete,
                                                   bool evaluateExcludedWaves) = 0;
};
