#pragma once
// The publisher SDK's objects that the game reads directly: the ad objects'
// show and close events, the analytics events and attribution, the analytics
// storage, session and identity, and the privacy module. Each is the SDK's
// one instance, alive for the process.
#include <optional>
#include <string>

#include "engine/platform/PublisherSdk.h"

namespace AdsManager {
inline engine::PublisherSdk::InterstitialAd& Interstitial() { return engine::PublisherSdk::Interstitial(); }
inline engine::PublisherSdk::RewardedVideoAd& RewardedVideo() { return engine::PublisherSdk::RewardedVideo(); }
}  // namespace AdsManager

namespace AnalyticsManager {
inline engine::PublisherSdk::AnalyticsEvents& Events() { return engine::PublisherSdk::Analytics(); }
inline std::optional<engine::PublisherSdk::AttributionData> GetAttributionData() {
  return engine::PublisherSdk::GetAttributionData();
}
}  // namespace AnalyticsManager

namespace AnalyticsStorageHelper {
inline std::optional<engine::DateTime> GetFirstAppLaunchDate() { return engine::PublisherSdk::GetFirstAppLaunchDate(); }
inline int32_t GetAppLaunchCount() { return engine::PublisherSdk::GetAppLaunchCount(); }
inline int32_t GetGameCount() { return engine::PublisherSdk::GetGameCount(); }
inline int32_t GetShowInterstitialCount() { return engine::PublisherSdk::GetShowInterstitialCount(); }
inline int32_t GetShowRewardedVideoCount() { return engine::PublisherSdk::GetShowRewardedVideoCount(); }
}  // namespace AnalyticsStorageHelper

namespace AnalyticsSessionManager {
inline engine::PublisherSdk::SessionInfo SessionInfo() { return engine::PublisherSdk::CurrentSession(); }
}  // namespace AnalyticsSessionManager

namespace AnalyticsUserIdHelper {
inline std::string GetUserId() { return engine::PublisherSdk::UserId(); }
}  // namespace AnalyticsUserIdHelper

namespace OrvanePimentraCore {
struct Privacy {
  bool AdsConsent = false;
  // The device's tracking authorisation: "NotDetermined", "Restricted",
  // "Denied" or "Authorized". This build's devices never ask, so it stays
  // "NotDetermined".
  std::string TrackingAuthorizationStatus = "NotDetermined";
};
inline Privacy GetPrivacy() { return {engine::PublisherSdk::InitResult().AdsConsentGranted}; }
}  // namespace OrvanePimentraCore
