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
// Analytics events are appended to a file as JSON lines, one object per event:
//   {"event": "mission_finish", "params": {"won": true, ...}}
// Without a file configured they are dropped.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/event/Event.h"
#include "engine/json/Json.h"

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

struct Settings {
  int32_t initFrames = 1;
  // Empty: "RemoteConfig.json" in the assets folder.
  std::string remoteConfigPath;
  // Empty: analytics events are dropped.
  std::string analyticsPath;
  SdkInitResult result;
};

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

// Sends one analytics event (appends its line to the analytics file). A file
// that cannot be written is logged; the game goes on.
void TrackEvent(std::string_view name, const json::Json& parameters);

}  // namespace PublisherSdk
}  // namespace engine
