/*
 * Simulates an ad SDK on the frame loop, with a scripted outcome for each show. ResetAds installs
 * the settings, and StartAds then opens the session and requests the first ads; until then
 * RequestAd does nothing. Start turns a loaded ad into an open show, TickAds picks out the shows
 * that are due, and Answer records an earned reward, raises the close events, calls back and
 * requests the next ad. The functions share one State with no locking, so calls belong on one
 * thread.
 */
#include "engine/platform/PublisherSdkAds.h"

#include <array>
#include <memory>
#include <deque>
#include <filesystem>
#include <vector>

#include "engine/core/CrashPoint.h"
#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "engine/text/Guid.h"
#include "engine/time/Time.h"

namespace engine::PublisherSdk {
namespace {

constexpr const char* kFirstLaunchKey = "OrvanePimentra_FirstAppLaunchDate";
constexpr const char* kLaunchCountKey = "OrvanePimentra_AppLaunchCount";
constexpr const char* kGameCountKey = "OrvanePimentra_GameCount";
constexpr const char* kInterstitialCountKey = "OrvanePimentra_InterstitialCount";
constexpr const char* kRewardedCountKey = "OrvanePimentra_RewardedVideoCount";
constexpr const char* kSessionCountKey = "OrvanePimentra_SessionCount";
constexpr const char* kUserIdKey = "OrvanePimentra_UserId";

// RequestAd refuses while loaded or loadDueFrame is set, so a second request cannot overwrite the
// ad that is already loaded or on its way.
struct Slot {
  bool loaded = false;
  std::optional<int32_t> loadDueFrame;  // a request in flight
  AdInfo ad;                            // the requested or loaded ad
  std::deque<AdOutcome> queued;
};

// A show waiting for its answer.
struct Show {
  AdFormat format;
  AdOutcome outcome;
  std::function<void(bool)> onComplete;
  EarnedReward intent;  // rewarded videos shown with an intent id
  AdInfo ad;
  int32_t dueFrame = 0;
  std::optional<double> dueRealSeconds;
  double startRealSeconds = 0;
};

// The rewarded-video ledger, as stored.
struct Ledger {
  int64_t earned = 0;
  std::vector<EarnedReward> unacknowledged;
  bool operator==(const Ledger&) const = default;
  static constexpr auto Fields() {
    return std::tuple{json::Field("Earned", &Ledger::earned), json::Field("Unacknowledged", &Ledger::unacknowledged)};
  }
};

struct State {
  AdSettings settings;
  bool started = false;
  std::array<Slot, 2> slots;
  std::vector<Show> shows;
  // Shared by both formats and left alone by ResetAds, so ad numbers do not repeat within a
  // process.
  int64_t nextAdNumber = 1;
  double startRealSeconds = 0;
  std::optional<double> lastInterstitialRealSeconds;
  int32_t gamesAtLastInterstitial = 0;
  std::string sessionId;
  std::optional<AttributionData> attribution;
  std::vector<std::string> buttonsShown;
  std::string ledgerPath;
  Ledger ledger;
  std::function<void(bool, bool)> mediationAdapter;
  // Replaced whole on an engine reset, which drops every subscriber.
  std::unique_ptr<AnalyticsEvents> analytics = std::make_unique<AnalyticsEvents>();
  InterstitialAd interstitial;
  RewardedVideoAd rewarded;
  Event<bool> availabilityChanged;
  Event<> notAvailable;
};

State& S() {
  static State state;
  return state;
}

// The enum value is the array index, Interstitial 0 and Rewarded 1, so a new format needs a larger
// slots array as well.
Slot& SlotOf(AdFormat format) { return S().slots[static_cast<size_t>(format)]; }
const AdInventory& InventoryOf(AdFormat format) {
  return format == AdFormat::Interstitial ? S().settings.interstitial : S().settings.rewarded;
}
bool IsInterstitial(AdFormat format) { return format == AdFormat::Interstitial; }

// Setting the value it already has is silent, so availabilityChanged reports real changes only.
// Interstitials raise nothing here.
void SetLoaded(AdFormat format, bool loaded) {
  Slot& slot = SlotOf(format);
  if (slot.loaded == loaded) return;
  slot.loaded = loaded;
  if (!IsInterstitial(format)) S().availabilityChanged.Invoke(loaded);
}

void FinishLoads();

void RequestAd(AdFormat format) {
  State& s = S();
  Slot& slot = SlotOf(format);
  const AdInventory& inventory = InventoryOf(format);
  if (!s.started || !inventory.fill || slot.loaded || slot.loadDueFrame) return;
  const std::string number = std::to_string(s.nextAdNumber++);
  slot.ad = AdInfo{};
  slot.ad.format = format;
  slot.ad.impressionId = (IsInterstitial(format) ? "fs-" : "rv-") + number;
  slot.ad.adNetwork = inventory.adNetwork;
  slot.ad.creativeId = "creative-" + number;
  slot.ad.cpm = inventory.cpm;
  // With loadFrames 1, a request at frame 100 is due at frame 101; a negative count is treated as
  // 0.
  slot.loadDueFrame = Time::frameCount() + std::max(inventory.loadFrames, 0);
  (IsInterstitial(format) ? s.analytics->OnInterstitialLoadRequestEvent
                           : s.analytics->OnRewardedVideoLoadRequestEvent)
      .Invoke(slot.ad);
  if (inventory.loadFrames <= 0) FinishLoads();
}

void FinishLoads() {
  State& s = S();
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    Slot& slot = SlotOf(format);
    if (!slot.loadDueFrame || *slot.loadDueFrame > Time::frameCount()) continue;
    // Cleared before the event so that a handler leading back into FinishLoads does not load the
    // same ad twice.
    slot.loadDueFrame.reset();
    (IsInterstitial(format) ? s.analytics->OnInterstitialLoadedEvent : s.analytics->OnRewardedVideoLoadedEvent)
        .Invoke(slot.ad);
    // Comes after the loaded event, so a handler of that event still sees IsAdAvailable return
    // false.
    SetLoaded(format, true);
  }
}

void Increment(const char* key) { Preferences::SetInt(key, Preferences::GetInt(key, 0) + 1); }

// The ad's end: its close events, then the answer.
void Close(const Show& show, bool earned) {
  State& s = S();
  AdInfo ad = show.ad;
  // A start at 10.0 s and an end at 11.5 s give 1500; fractions of a millisecond are cut off.
  ad.durationMs = static_cast<int64_t>((Time::realtimeSinceStartup() - show.startRealSeconds) * 1000.0);
  ad.rewardEarned = earned;
  if (IsInterstitial(show.format)) {
    s.analytics->OnInterstitialDismissedEvent.Invoke(ad);
    s.interstitial.OnClosed.Invoke();
  } else {
    s.analytics->OnRewardedVideoClosedEvent.Invoke(ad);
    s.rewarded.OnRewardShowed.Invoke();
  }
}

// With no path the ledger lives in memory and the write counts as done, so Answer still treats the
// video as earned.
bool WriteLedger() {
  State& s = S();
  if (s.ledgerPath.empty()) return true;
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(s.ledgerPath).parent_path(), error);
  if (File::WriteAllText(s.ledgerPath, json::CompactText(json::ToJson(s.ledger)))) return true;
  Log::Error("The rewarded-video ledger " + s.ledgerPath + " could not be written.");
  return false;
}

void ReadLedger() {
  State& s = S();
  s.ledger = {};
  if (s.ledgerPath.empty()) return;
  std::optional<std::string> text = File::ReadAllText(s.ledgerPath);
  if (!text) return;
  std::optional<json::Json> parsed = json::Parse(*text);
  json::ReadOptions options;
  options.log = true;
  options.context = "rewarded-video ledger";
  if (!parsed || !parsed->is_object() || !json::Populate(*parsed, s.ledger, options)) {
    Log::Error("The rewarded-video ledger " + s.ledgerPath + " is malformed; its rewards are lost.");
    // A failed read may have filled some fields already, so the ledger is emptied again.
    s.ledger = {};
  }
}

// Runs once per show, after TickAds has taken it out of the list. The order matters: ledger, close
// events, callback, next request.
void Answer(const Show& show) {
  bool completes = show.outcome.kind != AdOutcome::Kind::Skipped;
  // An earned video is on record before anyone hears of it. A ledger that
  // cannot be written makes the video unearned rather than unrecorded.
  if (completes && !show.intent.intentId.empty()) {
    CrashPoint::Reach("rv-before-ledger");
    Ledger& ledger = S().ledger;
    ledger.unacknowledged.push_back(show.intent);
    ++ledger.earned;
    // On failure the entry and the count are taken back, leaving memory as it was before the
    // video. The show still closes, with rewardEarned false, and the callback gets false.
    if (!WriteLedger()) {
      ledger.unacknowledged.pop_back();
      --ledger.earned;
      completes = false;
    }
    CrashPoint::Reach("rv-ledger-written");
  }
  Close(show, completes && !IsInterstitial(show.format));
  // The callback may show the next ad: hand it a copy that outlives this entry.
  std::function<void(bool)> onComplete = show.onComplete;
  if (onComplete) onComplete(completes);
  // The second call repeats the callback alone: the ledger entry and the close events happen once.
  if (show.outcome.kind == AdOutcome::Kind::Twice && onComplete) onComplete(completes);
  RequestAd(show.format);
}

bool Due(const Show& show) {
  // No due time ends a hang: the show stays in the list until ResetAds, and no answer comes to
  // request the next ad.
  if (show.outcome.kind == AdOutcome::Kind::Hang) return false;
  if (show.dueRealSeconds) return Time::realtimeSinceStartup() >= *show.dueRealSeconds;
  return Time::frameCount() >= show.dueFrame;
}

// Callers have already checked that the slot holds a loaded ad; it is not checked again here.
void Start(AdFormat format, std::function<void(bool)> onComplete, EarnedReward intent = {}) {
  State& s = S();
  Slot& slot = SlotOf(format);
  AdOutcome outcome = InventoryOf(format).outcome;
  if (!slot.queued.empty()) {
    outcome = slot.queued.front();
    slot.queued.pop_front();
  }
  // This still uses up a queued outcome, but no counter, pacing value or event changes.
  if (outcome.kind == AdOutcome::Kind::NoFill) {
    if (onComplete) onComplete(false);
    return;
  }
  Show show{format, outcome, std::move(onComplete), std::move(intent), slot.ad};
  show.startRealSeconds = Time::realtimeSinceStartup();
  // At least one frame passes even when frames is 0. Shown at frame 200 with frames 90, the ad is
  // due at frame 290.
  show.dueFrame = Time::frameCount() + std::max(outcome.frames, 1);
  if (outcome.kind == AdOutcome::Kind::Late) show.dueRealSeconds = show.startRealSeconds + outcome.lateMs / 1000.0;
  // Done before the show events, so a handler that asks finds this ad already gone.
  SetLoaded(format, false);
  AdInfo impression = slot.ad;
  impression.revenue = slot.ad.cpm;
  if (IsInterstitial(format)) {
    Increment(kInterstitialCountKey);
    s.lastInterstitialRealSeconds = show.startRealSeconds;
    s.gamesAtLastInterstitial = GetGameCount();
    s.interstitial.OnShow.Invoke();
    s.analytics->OnInterstitialShownEvent.Invoke(slot.ad);
  } else {
    Increment(kRewardedCountKey);
    s.rewarded.OnShow.Invoke();
    s.analytics->OnRewardedVideoShownEvent.Invoke(slot.ad);
  }
  s.analytics->OnImpressionTrackedEvent.Invoke(impression);
  s.shows.push_back(std::move(show));
}

}  // namespace

AnalyticsEvents& Analytics() { return *S().analytics; }
InterstitialAd& Interstitial() { return S().interstitial; }
RewardedVideoAd& RewardedVideo() { return S().rewarded; }
Event<bool>& RewardedVideoAvailabilityChanged() { return S().availabilityChanged; }
Event<>& RewardedVideoNotAvailable() { return S().notAvailable; }

bool AreInterstitialDisplayConditionsMet() {
  const State& s = S();
  const AdPacing& pacing = s.settings.pacing;
  if (pacing.scripted) return *pacing.scripted;
  const double now = Time::realtimeSinceStartup();
  if (!s.started || now - s.startRealSeconds < pacing.secondsSinceStart) return false;
  if (!s.lastInterstitialRealSeconds) return true;
  // Both limits must be met. With 60 s and 2 games, an interstitial shown at 100 s and game count
  // 5 allows the next one from 160 s on, once the count is 7.
  return now - *s.lastInterstitialRealSeconds >= pacing.secondsBetweenAds &&
         GetGameCount() - s.gamesAtLastInterstitial >= pacing.gamesBetweenAds;
}

bool IsAdAvailable(AdFormat format) { return SlotOf(format).loaded; }

void ShowInterstitial(std::function<void(bool)> onComplete, bool ignoreConditions) {
  // ignoreConditions lifts the pacing but not the need for a loaded ad. A refusal here leaves the
  // queued outcomes untouched.
  if (!IsAdAvailable(AdFormat::Interstitial) || (!ignoreConditions && !AreInterstitialDisplayConditionsMet())) {
    if (onComplete) onComplete(false);
    return;
  }
  Log::Info("Displaying an interstitial ad ...");
  Start(AdFormat::Interstitial, std::move(onComplete));
}

void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& placement,
                       const std::string& intentId) {
  if (!IsAdAvailable(AdFormat::Rewarded)) {
    S().notAvailable.Invoke();
    if (onComplete) onComplete(false);
    return;
  }
  Log::Info("Displaying a rewarded video ad for " + placement);
  Start(AdFormat::Rewarded, std::move(onComplete), EarnedReward{intentId, placement});
}

// Refers to the live list, which AcknowledgeReward shrinks: copy it before acknowledging rewards
// in a loop.
const std::vector<EarnedReward>& UnacknowledgedRewards() { return S().ledger.unacknowledged; }
int64_t GetEarnedRewardCount() { return S().ledger.earned; }

void AcknowledgeReward(const std::string& intentId) {
  std::vector<EarnedReward>& ledger = S().ledger.unacknowledged;
  // Removes all entries with this id and writes only if there was one, so acknowledging twice or
  // with an unknown id costs no write.
  if (std::erase_if(ledger, [&](const EarnedReward& reward) { return reward.intentId == intentId; }) > 0)
    WriteLedger();
}

const std::vector<std::string>& RewardedButtonsShown() { return S().buttonsShown; }
void OnRewardedVideoButtonShown(const std::string& placement) { S().buttonsShown.push_back(placement); }

void QueueAdOutcome(AdFormat format, AdOutcome outcome) { SlotOf(format).queued.push_back(outcome); }

// Changes the current settings, so it lasts until the next ResetAds. Shows already on screen are
// not touched, and with fill off their answers request nothing.
void SetFill(AdFormat format, bool fill) {
  AdInventory& inventory = IsInterstitial(format) ? S().settings.interstitial : S().settings.rewarded;
  inventory.fill = fill;
  if (fill) {
    RequestAd(format);
    return;
  }
  // The request in flight is dropped as well, or its ad would still turn up loaded some frames
  // later.
  SlotOf(format).loadDueFrame.reset();
  SetLoaded(format, false);
}

std::optional<DateTime> GetFirstAppLaunchDate() {
  if (!Preferences::HasKey(kFirstLaunchKey)) return std::nullopt;
  return DateTime::FromUnixSeconds(Preferences::GetInt(kFirstLaunchKey, 0));
}
int32_t GetAppLaunchCount() { return Preferences::GetInt(kLaunchCountKey, 0); }
int32_t GetGameCount() { return Preferences::GetInt(kGameCountKey, 0); }
int32_t GetShowInterstitialCount() { return Preferences::GetInt(kInterstitialCountKey, 0); }
int32_t GetShowRewardedVideoCount() { return Preferences::GetInt(kRewardedCountKey, 0); }

SessionInfo CurrentSession() {
  const State& s = S();
  return {s.sessionId, static_cast<int32_t>(Time::realtimeSinceStartup() - s.startRealSeconds),
          Preferences::GetInt(kSessionCountKey, 0)};
}

std::string UserId() {
  // The id is created on first use and stored, so later calls return the same one.
  if (!Preferences::HasKey(kUserIdKey)) Preferences::SetString(kUserIdKey, Guid::NewGuid().ToString());
  return Preferences::GetString(kUserIdKey);
}

std::optional<AttributionData> GetAttributionData() { return S().attribution; }
void SetAttributionData(std::optional<AttributionData> data) { S().attribution = std::move(data); }

void SetMediationAdapter(std::function<void(bool, bool)> adapter) { S().mediationAdapter = std::move(adapter); }

namespace detail {

// Leaves the SDK stopped: StartAds has to follow before ads load. Open shows are dropped without
// an answer and queued outcomes go with the slots, while subscribers, the mediation adapter and
// the attribution data stay.
void ResetAds(const AdSettings& settings, const std::string& rewardedLedgerPath) {
  State& s = S();
  s.settings = settings;
  s.ledgerPath = rewardedLedgerPath;
  ReadLedger();
  s.started = false;
  s.slots = {};
  s.shows.clear();
  s.lastInterstitialRealSeconds.reset();
  s.buttonsShown.clear();
}

void StartAds(bool adsConsent, bool doNotSellApplies) {
  State& s = S();
  // A repeated call must not count another launch and session; ResetAds opens the way for the next
  // start.
  if (s.started) return;
  s.started = true;
  s.startRealSeconds = Time::realtimeSinceStartup();
  s.sessionId = Guid::NewGuid().ToString();
  if (!Preferences::HasKey(kFirstLaunchKey))
    Preferences::SetInt(kFirstLaunchKey, static_cast<int32_t>(DateTime::UtcNow().ToUnixTimeSeconds()));
  Increment(kLaunchCountKey);
  Increment(kSessionCountKey);
  // Runs before the first requests, so the adapter has the consent before an ad is asked for.
  if (s.mediationAdapter) s.mediationAdapter(adsConsent, doNotSellApplies);
  RequestAd(AdFormat::Interstitial);
  RequestAd(AdFormat::Rewarded);
}

void CountGameFinished(const json::Json& record) {
  // Counted before the event, so handlers already read the new total.
  Increment(kGameCountKey);
  S().analytics->OnGameFinishedEvent.Invoke(record);
}

void TickAds() {
  State& s = S();
  // Loads finish before answers, so an ad requested by an answer below waits for a later frame
  // unless loadFrames is 0 or less.
  FinishLoads();
  // An answer may start the next show: take the due ones out first.
  std::vector<Show> due;
  std::erase_if(s.shows, [&](Show& show) {
    if (!Due(show)) return false;
    due.push_back(std::move(show));
    return true;
  });
  for (Show& show : due) Answer(show);
}

void ResetAdHooks() {
  State& s = S();
  // References taken from Analytics() earlier dangle after this, so subscribers must ask for it
  // again. The interstitial and rewarded objects are cleared in place and keep their addresses.
  s.analytics = std::make_unique<AnalyticsEvents>();
  s.interstitial.OnShow.Clear();
  s.interstitial.OnClosed.Clear();
  s.rewarded.OnShow.Clear();
  s.rewarded.OnRewardShowed.Clear();
  s.availabilityChanged.Clear();
  s.notAvailable.Clear();
  s.mediationAdapter = nullptr;
  s.attribution.reset();
}

}  // namespace detail
}  // namespace engine::PublisherSdk
