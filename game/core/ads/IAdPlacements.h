#pragma once
// What the battle asks of the ad placements: an interstitial at a trigger, and
// a rewarded video at a placement. A registered implementation (a test's)
// answers first; otherwise the interstitial service and the SDK do, and
// without them no ad is ever shown and every caller goes on at once as if the
// player had skipped it.
#include <functional>
#include <string>

#include "engine/async/Task.h"

class IAdPlacements {
 public:
  virtual ~IAdPlacements() = default;
  // Calls `onDone` once with whether an ad was shown, when it is over or at
  // once when none is shown. `checkExcludedWaves` applies the rule that keeps
  // interstitials away from the early waves.
  virtual engine::Task<> ShowInterstitialAsync(std::string triggerId, std::function<void(bool)> onDone,
                                               bool checkExcludedWaves) = 0;
  // True when the video was watched to the end.
  virtual engine::Task<bool> ShowRewardedAsync(std::string placement) = 0;
};

namespace AdPlacements {
// Through the context's placements or the interstitial service; without
// either, "not shown" at once.
engine::Task<> ShowInterstitialAsync(std::string triggerId, std::function<void(bool)> onDone,
                                     bool checkExcludedWaves);
// Through the context's placements or the SDK; false at once when no video is ready.
engine::Task<bool> ShowRewardedAsync(std::string placement);
}  // namespace AdPlacements
