#pragma once
// The publisher SDK stand-in's ads, analytics storage and analytics events.
//
// Inventory: each format (interstitial, rewarded video) is loaded or not. With
// fill on, the SDK asks for an ad when it finishes initialising and again after
// every show; the ad is loaded `loadFrames` frames after its request. Each
// request and each loaded ad raises its analytics event.
//
// Shows follow scripts: each show takes the next queued outcome of its format,
// or the format's default outcome. The ad's start (the `OnShow` events and the
// shown analytics event) happens inside the show call; every answer comes back
// later through the frame loop, except "no fill", which answers at once:
//   Completed  shown for `frames` frames, then closed, then onComplete(true)
//   Skipped    shown for `frames` frames, closed early, then onComplete(false)
//   NoFill     onComplete(false) at once, nothing shown, the ad stays loaded
//   Hang       shown and never answered
//   Late       answered as Completed after `lateMs` of real time
//   Twice      answered as Completed twice, as a faulty SDK may
//
// Pacing (`AreInterstitialDisplayConditionsMet`): a scripted answer, or the
// rule: at least `secondsSinceStart` real seconds since the SDK started, and,
// once an interstitial has shown, `secondsBetweenAds` since it and
// `gamesBetweenAds` finished games since it.
//
// Analytics storage lives in the preferences store, since install: the first
// launch date ("OrvanePimentra_FirstAppLaunchDate", Unix seconds), the app
// launches, the games finished, the interstitials and rewarded videos shown,
// the session count, and the analytics user id. Each initialisation of the SDK
// is one app launch and one new session.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/json/Json.h"
#include "engine/time/DateTime.h"

namespace engine::PublisherSdk {

enum class AdFormat : int32_t { Interstitial = 0, Rewarded = 1 };

struct AdOutcome {
  enum class Kind { Completed, Skipped, NoFill, Hang, Late, Twice };
  Kind kind = Kind::Completed;
  int32_t frames = 90;  // Completed, Skipped, Twice: frames the ad stays on screen
  double lateMs = 0;    // Late: real milliseconds until the answer

  static constexpr auto Fields() {
    return std::tuple{json::Field("Kind", &AdOutcome::kind), json::Field("Frames", &AdOutcome::frames),
                      json::Field("LateMs", &AdOutcome::lateMs)};
  }
};

struct AdInventory {
  bool fill = true;
  int32_t loadFrames = 1;      // from a load request to the loaded ad
  double cpm = 0.01;           // the loaded ad's price, also its impression revenue
  std::string adNetwork = "StandIn";
  AdOutcome outcome;           // what a show does when nothing is queued

  static constexpr auto Fields() {
    return std::tuple{json::Field("Fill", &AdInventory::fill), json::Field("LoadFrames", &AdInventory::loadFrames),
                      json::Field("Cpm", &AdInventory::cpm), json::Field("AdNetwork", &AdInventory::adNetwork),
                      json::Field("Outcome", &AdInventory::outcome)};
  }
};

struct AdPacing {
  std::optional<bool> scripted;  // set: the answer whatever the rule says
  double secondsSinceStart = 0;
  double secondsBetweenAds = 60;
  int32_t gamesBetweenAds = 2;

  static constexpr auto Fields() {
    return std::tuple{json::Field("Scripted", &AdPacing::scripted),
                      json::Field("SecondsSinceStart", &AdPacing::secondsSinceStart),
                      json::Field("SecondsBetweenAds", &AdPacing::secondsBetweenAds),
                      json::Field("GamesBetweenAds", &AdPacing::gamesBetweenAds)};
  }
};

struct AdSettings {
  AdInventory interstitial;
  AdInventory rewarded;
  AdPacing pacing;

  static constexpr auto Fields() {
    return std::tuple{json::Field("Interstitial", &AdSettings::interstitial),
                      json::Field("Rewarded", &AdSettings::rewarded), json::Field("Pacing", &AdSettings::pacing)};
  }
};

// One ad as the analytics events describe it.
struct AdInfo {
  AdFormat format = AdFormat::Interstitial;
  std::string impressionId;
  std::string adNetwork;
  std::string creativeId;
  double cpm = 0;                 // loaded ads
  std::optional<double> revenue;  // impressions
  int64_t durationMs = 0;         // closes
  bool rewardEarned = false;      // closes
};

struct PerformanceInfo {
  int32_t badFrames = 0;
  int32_t terribleFrames = 0;
};

struct AttributionInfo {
  std::string network;
  std::string campaign;
  std::string costType;
  std::optional<double> costAmount;
  std::string costCurrency;
};

// The first attribution provider's record.
struct AttributionData {
  std::string Name;
  std::string UserId;
};

// The SDK's analytics events. Raised on the main thread when the named thing
// happens; tests raise the ones the stand-in has no source for (clicks,
// reviews, attribution, performance) themselves.
struct AnalyticsEvents {
  Event<const json::Json&> OnGameFinishedEvent;  // the game-finished record
  Event<const AdInfo&> OnImpressionTrackedEvent;
  Event<const AdInfo&> OnInterstitialLoadRequestEvent;
  Event<const AdInfo&> OnInterstitialLoadedEvent;
  Event<const AdInfo&> OnInterstitialShownEvent;
  Event<const AdInfo&> OnInterstitialClickedEvent;
  Event<const AdInfo&> OnInterstitialDismissedEvent;
  Event<const AdInfo&> OnInterstitialAdReviewEvent;
  Event<const AdInfo&> OnRewardedVideoLoadRequestEvent;
  Event<const AdInfo&> OnRewardedVideoLoadedEvent;
  Event<const AdInfo&> OnRewardedVideoShownEvent;
  Event<const AdInfo&> OnRewardedVideoClickedEvent;
  Event<const AdInfo&> OnRewardedVideoClosedEvent;
  Event<const AdInfo&> OnRewardedVideoAdReviewEvent;
  Event<const PerformanceInfo&> OnTrackPerformanceMetricsEvent;
  Event<const AttributionInfo&> OnAttributionChangedEvent;
};
// The one set of events; subscribers stay across `Configure`, an engine
// reset drops them.
AnalyticsEvents& Analytics();

// The SDK's one interstitial and one rewarded-video object: their events stay
// attached for the process.
struct InterstitialAd {
  Event<> OnShow;
  Event<> OnClosed;
};
struct RewardedVideoAd {
  Event<> OnShow;
  Event<> OnRewardShowed;  // the end of every rewarded video, earned or not
};
InterstitialAd& Interstitial();
RewardedVideoAd& RewardedVideo();

bool AreInterstitialDisplayConditionsMet();
bool IsAdAvailable(AdFormat format);
// `onComplete` is answered as the format's script says (see above). An
// interstitial shown without `ignoreConditions` while the pacing says no, or
// any show without a loaded ad, answers false at once; a rewarded video then
// also raises `RewardedVideoNotAvailable`.
void ShowInterstitial(std::function<void(bool)> onComplete, bool ignoreConditions);
//
// A rewarded video shown with an intent id is earned durably: before
// `onComplete(true)` the SDK writes {intent id, placement} to its ledger (the
// settings' `rewardedLedgerPath`; in memory when empty) and keeps it there
// until `AcknowledgeReward`. The ledger is read again at `Configure`, so a
// process that died between the video's end and its grant finds the earned
// intent at its next start, as a network's server-side reward callback would
// deliver it.
void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& placement,
                       const std::string& intentId = {});
struct EarnedReward {
  std::string intentId;
  std::string placement;
  bool operator==(const EarnedReward&) const = default;
  static constexpr auto Fields() {
    return std::tuple{json::Field("IntentId", &EarnedReward::intentId),
                      json::Field("Placement", &EarnedReward::placement)};
  }
};
// Earned intents not yet acknowledged, oldest first.
const std::vector<EarnedReward>& UnacknowledgedRewards();
// Rewarded videos earned with an intent id since the ledger began.
int64_t GetEarnedRewardCount();
// The game has made the intent's grant durable: the ledger forgets it.
void AcknowledgeReward(const std::string& intentId);
// Raised with the rewarded video's availability whenever it changes.
Event<bool>& RewardedVideoAvailabilityChanged();
Event<>& RewardedVideoNotAvailable();
// The placements whose offers were shown to the player, oldest first.
const std::vector<std::string>& RewardedButtonsShown();
void OnRewardedVideoButtonShown(const std::string& placement);

// Queues the outcome of the next show of that format.
void QueueAdOutcome(AdFormat format, AdOutcome outcome);
// Turns a format's fill on (a load is requested when none is loaded) or off
// (the loaded ad goes).
void SetFill(AdFormat format, bool fill);

// Analytics storage and identity.
std::optional<DateTime> GetFirstAppLaunchDate();
int32_t GetAppLaunchCount();
int32_t GetGameCount();
int32_t GetShowInterstitialCount();
int32_t GetShowRewardedVideoCount();
struct SessionInfo {
  std::string id;
  int32_t length = 0;  // seconds
  int32_t count = 0;   // sessions since install
};
SessionInfo CurrentSession();
std::string UserId();
// None until a test or the attribution provider sets it.
std::optional<AttributionData> GetAttributionData();
void SetAttributionData(std::optional<AttributionData> data);

// The ad network's mediation adapter, called while the SDK initialises its
// ads (at the end of its initialisation), with the player's ads consent and
// whether the do-not-sell rules apply. Empty: none.
void SetMediationAdapter(std::function<void(bool hasConsent, bool doNotSellApplies)> adapter);

namespace detail {
// Called by the SDK's own start and frame loop.
void ResetAds(const AdSettings& settings, const std::string& rewardedLedgerPath);
void StartAds(bool adsConsent, bool doNotSellApplies);
void CountGameFinished(const json::Json& record);
void TickAds();
void ResetAdHooks();
}  // namespace detail

}  // namespace engine::PublisherSdk

template <>
struct engine::json::EnumNames<engine::PublisherSdk::AdOutcome::Kind> {
  using K = engine::PublisherSdk::AdOutcome::Kind;
  static constexpr std::array<std::pair<K, std::string_view>, 6> values{{{K::Completed, "Completed"},
                                                                          {K::Skipped, "Skipped"},
                                                                          {K::NoFill, "NoFill"},
                                                                          {K::Hang, "Hang"},
                                                                          {K::Late, "Late"},
                                                                          {K::Twice, "Twice"}}};
};
