/*
 * Forwards ad requests to the publisher SDK, adding what the game's callers rely on: a single
 * answer per show, optional logging when nothing is loaded, and an immediate first availability
 * report. Show calls wrap the caller's callback before handing it over. Debug builds can answer a
 * rewarded video without reaching the SDK at all.
 */
#include "game/core/ads/SdkAds.h"

#include <memory>

#include "engine/loop/Player.h"
#include "game/core/platform/OrvaneLog.h"

namespace OrvanePimentra {
namespace {

namespace Sdk = engine::PublisherSdk;

// The first answer only: the callers grant or go on once per show.
std::function<void(bool)> Once(std::function<void(bool)> onComplete) {
  // The flag lives on the heap because std::function may be copied; copies holding their own flag
  // could each answer once.
  auto answered = std::make_shared<bool>(false);
  return [answered, onComplete = std::move(onComplete)](bool result) {
    // The flag is set before the callback runs, so a second answer arriving from inside that
    // callback is also dropped.
    if (*answered) return;
    *answered = true;
    if (onComplete) onComplete(result);
  };
}

#ifdef BRASSMOOR_DEBUG_TOOLS
bool deactivateRV = false;
// Initialising this constant registers the hook during static initialisation; the hook puts the
// tester switch back to off, so it does not carry over a reset.
[[maybe_unused]] const bool resetHooked = [] {
  engine::AddResetHook([] { deactivateRV = false; });
  return true;
}();
#endif

}  // namespace

#ifdef BRASSMOOR_DEBUG_TOOLS
bool& DeactivateRV() { return deactivateRV; }
#endif

bool AreInterstitialDisplayConditionsMet() { return Sdk::AreInterstitialDisplayConditionsMet(); }

bool IsInterstitialAvailable(bool showLogs) {
  const bool available = Sdk::IsAdAvailable(Sdk::AdFormat::Interstitial);
  if (showLogs && !available)
    OrvaneLog::LogDebug(OrvaneLog::Module::ADS, "OrvanePimentra", "No interstitial is loaded");
  return available;
}

void ShowInterstitial(std::function<void(bool)> onComplete, bool ignoreConditions,
                      const std::optional<std::string>&) {
  Sdk::ShowInterstitial(Once(std::move(onComplete)), ignoreConditions);
}

bool IsRewardedVideoAvailable(bool showLogs) {
  const bool available = Sdk::IsAdAvailable(Sdk::AdFormat::Rewarded);
  if (showLogs && !available)
    OrvaneLog::LogDebug(OrvaneLog::Module::ADS, "OrvanePimentra", "No rewarded video is loaded");
  return available;
}

engine::Subscription SubscribeOnRewardedVideoLoaded(std::function<void(bool)> callback, bool showLogs) {
  // Subscribes with a copy, since the callback is used again on the next line. That first call
  // happens before the caller has received the subscription, so the callback must not depend on
  // holding it.
  auto subscription = Sdk::RewardedVideoAvailabilityChanged().Subscribe(callback);
  callback(IsRewardedVideoAvailable(showLogs));
  return subscription;
}

engine::Subscription SubscribeOnRewardedVideoNotAvailable(std::function<void()> callback) {
  return Sdk::RewardedVideoNotAvailable().Subscribe(std::move(callback));
}

void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& rewardedType,
                       const std::string& intentId) {
#ifdef BRASSMOOR_DEBUG_TOOLS
  // Answers inside the call and skips the SDK, so the intent id is not passed on for such a video.
  if (deactivateRV) {
    if (onComplete) onComplete(true);
    return;
  }
#endif
  Sdk::ShowRewardedVideo(Once(std::move(onComplete)), rewardedType, intentId);
}

const std::vector<Sdk::EarnedReward>& UnacknowledgedRewards() { return Sdk::UnacknowledgedRewards(); }
void AcknowledgeReward(const std::string& intentId) { Sdk::AcknowledgeReward(intentId); }

void OnRewardedVideoButtonShown(const std::string& rewardedType) { Sdk::OnRewardedVideoButtonShown(rewardedType); }

}  // namespace OrvanePimentra
