#pragma once
// The game's facade over the publisher's SDK: the initialisation-finished
// event and the remote-configuration items (in game/core/config/SdkRemoteConfig.h,
// where the remote-configuration registry reads them), the analytics calls and
// the ads. Every call is made on the main thread and every callback arrives there.
#include <functional>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/platform/PublisherSdk.h"
#include "game/core/config/SdkRemoteConfig.h"
#include "game/sdk/analytics/AnalyticsRecords.h"

namespace OrvanePimentra {

// Sends one step of a tutorial funnel; delivery is not confirmed.
inline void TrackFunnel(const std::string& funnelName, const std::string& funnelStep,
                        const engine::json::Json& contextProperties) {
  engine::PublisherSdk::TrackFunnel(funnelName, funnelStep, contextProperties);
}

// The analytics records. A game-started record before the SDK is ready is
// still sent, with an error: its callers cannot wait.
void OnGameStarted(const GameStartedParameters& parameters);
void OnGameFinished(const GameFinishedParameters& parameters);
void OnItemTransaction(const ItemTransactionParameters& parameters);
// The analytics services an event may be limited to.
enum class AnalyticsProvider : int32_t { OrvaneAnalytics = 0, GameAnalytics = 1, FirebaseAnalytics = 2, Adjust = 3 };

// A null dictionary or type is sent as null; no provider list leaves the
// choice of providers to the SDK.
void TrackCustomEvent(const std::string& eventName, const engine::json::Json& eventProperties,
                      const engine::json::Json& type = nullptr,
                      const std::optional<std::vector<AnalyticsProvider>>& analyticsProviders = std::nullopt,
                      const engine::json::Json& eventContextProperties = nullptr);
void TrackCustomEventWithContext(const std::string& eventName, const engine::json::Json& eventContextProperties,
                                 const engine::json::Json& type = nullptr,
                                 const std::optional<std::vector<AnalyticsProvider>>& analyticsProviders = std::nullopt);

// Start-up has ended and the game takes input.
void OnGameInteractable();
// Hands an error to the crash reporter.
void LogException(const std::exception& exception);

// Ads. Each onComplete is called once (an SDK that answers twice is heard
// once): for an interstitial, true when one was shown and closed; for a
// rewarded video, true only when the reward was earned.
bool AreInterstitialDisplayConditionsMet();
bool IsInterstitialAvailable(bool showLogs = false);
void ShowInterstitial(std::function<void(bool)> onComplete, bool ignoreConditions = false,
                      const std::optional<std::string>& interstitialType = std::nullopt);
bool IsRewardedVideoAvailable(bool showLogs = false);
// Calls `callback` at once with the current availability, then at each change.
[[nodiscard]] engine::Subscription SubscribeOnRewardedVideoLoaded(std::function<void(bool)> callback,
                                                                  bool showLogs = false);
// Raised when a rewarded video is asked for while none is ready.
[[nodiscard]] engine::Subscription SubscribeOnRewardedVideoNotAvailable(std::function<void()> callback);
// With an intent id, an earned video stays in the SDK's ledger until
// `AcknowledgeReward`, across a kill: the grant path's re-delivery.
void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& rewardedType,
                       const std::string& intentId = {});
const std::vector<engine::PublisherSdk::EarnedReward>& UnacknowledgedRewards();
void AcknowledgeReward(const std::string& intentId);
void OnRewardedVideoButtonShown(const std::string& rewardedType);
#ifdef BRASSMOOR_DEBUG_TOOLS
// Tester switch: a rewarded video completes at once, earned, and nothing is
// shown. Only the tester account module writes it; it does not exist in a
// release build.
bool& DeactivateRV();
#endif

}  // namespace OrvanePimentra

template <>
struct engine::json::EnumNames<OrvanePimentra::AnalyticsProvider> {
  using P = OrvanePimentra::AnalyticsProvider;
  static constexpr std::array<std::pair<P, std::string_view>, 4> values{{{P::OrvaneAnalytics, "OrvaneAnalytics"},
                                                                          {P::GameAnalytics, "GameAnalytics"},
                                                                          {P::FirebaseAnalytics, "FirebaseAnalytics"},
                                                                          {P::Adjust, "Adjust"}}};
};
