#pragma once
// Local stand-in for the publisher's SDK: its initialisation, its remote
// configuration and its analytics. The game reaches it only through its
// `OrvanePimentra` facade and its analytics service.
//
// Initialisation starts with the engine and finishes on the frame loop after a
// configured number of frames: 0 finishes at once (inside `Configure`), N after
// N frames, and `kNever` never, which tests use to model an SDK that hangs.
//
// Remote configuration is one JSON object read from a local file when the
// initialisation finishes, keyed by record type name:
//   { "GameplayConfig": { "ShowHealthBarText": false }, ... }
// A missing or malformed file is logged and gives an empty configuration, so
// every record keeps its defaults.
//
// Analytics: each call is one JSON line naming the call and carrying its
// record, members in the order the game built them:
//   {"event":"TrackCustomEvent","params":{"eventName":"level_outcome","type":null,...}}
// Lines are buffered and reach the configured file when the application
// pauses or quits (or on `FlushAnalytics`); without a file they are only
// recorded in memory, where tests read them (`RecordedEvents`).
//
// Ads, the analytics storage and the SDK's analytics events: PublisherSdkAds.h.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/event/Event.h"
#include "engine/json/Json.h"
#include "engine/platform/PublisherSdkAds.h"

namespace engine {

// What the SDK hands to its initialisation-finished subscribers.
struct SdkInitResult {
  bool AdsConsentGranted = false;
  bool AnalyticsConsentGranted = false;
  bool IsEmbargoCountry = false;
  bool IsAnalyticsEnforcementEnabled = false;
  std::string CountryCode;
};

namespace PublisherSdk {

inline constexpr int32_t kNever = -1;
// The stand-in's version text.
inline constexpr const char* kVersion = "1.0.0";

struct Settings {
  int32_t initFrames = 1;
  // Empty: "RemoteConfig.json" in the assets folder.
  std::string remoteConfigPath;
  // Empty: analytics lines are only recorded in memory.
  std::string analyticsPath;
  // Empty: earned rewarded videos are kept in memory only (see ShowRewardedVideo).
  std::string rewardedLedgerPath;
  SdkInitResult result;
  // Whether the do-not-sell rules apply where the player is.
  bool doNotSellApplies = false;
  AdSettings ads;
};

// The settings of a JSON file (for the game run by hand):
//   {"InitFrames": 1, "AnalyticsPath": "analytics.jsonl", "Ads": {"Interstitial": {"Fill": true, ...}, ...}}
// A relative analytics path is taken inside `dataFolder`. A missing or
// malformed file is logged and gives the defaults, which write no file.
Settings LoadSettings(const std::string& path, const std::string& dataFolder);

// Restarts the initialisation with these settings (an engine reset restores
// the defaults). Subscribers stay subscribed.
void Configure(Settings settings);
bool IsInitialized();
const SdkInitResult& InitResult();

// Called when the initialisation finishes; at once (inside this call) when it
// already has. The subscription stays live until its owner drops it.
[[nodiscard]] Subscription SubscribeOnInitFinished(std::function<void(const SdkInitResult&)> callback);

// Finishes the initialisation now: reads the configuration file and calls the
// subscribers. Calling it again signals again, as a faulty SDK might; tests use
// that to prove the game copes.
void FinishInitialization();

// The configuration object of a record type; null when the remote
// configuration carries none (or the SDK has not finished).
const json::Json* RemoteItem(std::string_view typeName);
// Replaces the configuration that the next finish reads (tests; no file read).
void SetRemoteConfiguration(json::Json configuration);

// The analytics calls. Records and dictionaries are JSON objects; a null
// dictionary, type or provider list is sent as null.
void OnGameStarted(const json::Json& record);
// Also counts one game played (the interstitial pacing reads the count) and
// raises the analytics event `OnGameFinishedEvent`.
void OnGameFinished(const json::Json& record);
void OnItemTransaction(const json::Json& record);
void TrackCustomEvent(std::string_view eventName, const json::Json& eventProperties, const json::Json& type,
                      const json::Json& analyticsProviders, const json::Json& eventContextProperties);
void TrackCustomEventWithContext(std::string_view eventName, const json::Json& eventContextProperties,
                                 const json::Json& type, const json::Json& analyticsProviders);
void TrackFunnel(std::string_view funnelName, std::string_view funnelStep, const json::Json& contextProperties);

// Writes the buffered lines to the analytics file. A file that cannot be
// written is logged once per flush and its lines are dropped; the game goes on.
void FlushAnalytics();
// The lines sent since the last `Configure`, oldest first; the oldest go
// beyond `kRecordedLimit`, so a long session holds a bounded list.
inline constexpr size_t kRecordedLimit = 4096;
const std::deque<json::Json>& RecordedEvents();

}  // namespace PublisherSdk
}  // namespace engine
