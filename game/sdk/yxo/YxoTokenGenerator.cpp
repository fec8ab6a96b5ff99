/*
 * Gathers app, session, ad, revenue and purchase figures and hands them to the ad plug-in as one
 * JSON text. `Start` restores what earlier sessions stored, subscribes to the analytics events and
 * sends a first summary. The handlers then update the app and ad records; load requests and
 * finished loads send a new summary, while shows, clicks and closes only change what the next one
 * will say. The two ad lists are changed under `_syncRoot` and copied under it when a summary is
 * built.
 */
#include "game/sdk/yxo/YxoTokenGenerator.h"

#include <exception>

#include "engine/loop/EngineVersion.h"
#include "game/core/platform/OrvaneLog.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/sdk/SdkAnalytics.h"
#include "game/sdk/SdkExtensions.h"
#include "game/sdk/yxo/YxoSdk.h"
#include "game/sdk/yxo/YxoTokenHelper.h"

using engine::json::Json;

namespace {

// Reports a failure twice: as an ads error in the log and as an exception to the publisher SDK's
// wrapper.
void LogFailure(const std::string& message, const std::exception& error) {
  OrvaneLog::LogError(OrvaneLog::Module::ADS, YxoTokenGenerator::TAG, message + error.what());
  OrvanePimentra::LogException(error);
}

std::string Now() { return DateTimeExtension::ToIsoFormat(engine::DateTime::UtcNow()); }

// Takes any range of ad records, since the session's list is a deque and the first ads are a
// vector.
Json Dictionaries(const auto& ads) {
  Json list = Json::array();
  for (const YxoAdData& ad : ads) list.push_back(ad.ToDictionary());
  return list;
}

Json PerFormat(const YxoAdsAmount& amount) { return Json{{"fs", amount.FsAmount}, {"rv", amount.RvAmount}}; }

}  // namespace

// Stored values are restored before the subscriptions are made, so the handlers add to the
// restored totals and are not overwritten by them. An exception on the way is logged and skips the
// steps after it, including any subscriptions not yet made.
void YxoTokenGenerator::Start() {
  try {
    _appInfo._startTime = engine::DateTime::UtcNow();
    _appInfo.Session = AnalyticsSessionManager::SessionInfo();
    _appInfo._attributionData = YxoTokenHelper::GetAttributionData();
    if (auto firstLaunch = AnalyticsStorageHelper::GetFirstAppLaunchDate())
      _appInfo.FirstAppLaunchDate = DateTimeExtension::ToIsoFormat(*firstLaunch);
    _appInfo.SessionStartDate = DateTimeExtension::ToIsoFormat(_appInfo._startTime);
    _appInfo.PreviousSessionStartDate = YxoTokenHelper::GetAndUpdateSessionDate(_appInfo.SessionStartDate);
    _appInfo.AppOpenCountSinceInstall = AnalyticsStorageHelper::GetAppLaunchCount();
    // The baseline for this session's game count: with 40 games at the start and 43 now,
    // `BuildExtras` reports 3.
    _appInfo._initialGameCount = AnalyticsStorageHelper::GetGameCount();
    _appInfo.EngineVersion = engine::kEngineVersion;
    _appInfo.OpVersion = engine::PublisherSdk::kVersion;
    _appInfo.OanUserId = AnalyticsUserIdHelper::GetUserId();
    // The store app id is an iOS build's; this build is none.
    {
      std::lock_guard lock(_syncRoot);
      _adsInfo._firstSessionAdsList = YxoTokenHelper::GetAdsSession(YxoTokenHelper::FIRST_AD_SESSIONS_KEY);
      // Converted to JSON right away because `AddToSession` writes this session's ads under the
      // same key. Reading it any later could return the current session instead of the previous
      // one. The first ads stay as records, since later ads may still be merged into them.
      _adsInfo._prevSessionAdsList = Dictionaries(YxoTokenHelper::GetAdsSession(YxoTokenHelper::PREV_AD_SESSION_KEY));
      _adsInfo._totalRevenue = YxoTokenHelper::GetAdsRevenue();
      _adsInfo.FsCount = YxoTokenHelper::GetAdsCount(YxoTokenHelper::FS_CLICK_COUNT_KEY);
      _adsInfo.RvCount = YxoTokenHelper::GetAdsCount(YxoTokenHelper::RV_CLICK_COUNT_KEY);
    }
    UpdatePurchases();

    auto& events = AnalyticsManager::Events();
    // The subscriptions are kept in a member, so they belong to the generator and outlast this
    // method.
    auto add = [this](engine::Subscription subscription) { _subscriptions.push_back(std::move(subscription)); };
    add(events.OnGameFinishedEvent.Subscribe([this](const Json& record) { OnGameFinished(record); }));
    add(events.OnImpressionTrackedEvent.Subscribe([this](const AdInfo& info) { OnImpressionTrackedEvent(info); }));
    add(events.OnInterstitialLoadRequestEvent.Subscribe(
        [this](const AdInfo& info) { OnLoadRequest(kYxoInterstitial, info); }));
    add(events.OnInterstitialLoadedEvent.Subscribe([this](const AdInfo& info) { OnLoaded(kYxoInterstitial, info); }));
    add(events.OnInterstitialShownEvent.Subscribe([this](const AdInfo&) { OnShown(kYxoInterstitial); }));
    add(events.OnInterstitialClickedEvent.Subscribe([this](const AdInfo&) { OnClicked(kYxoInterstitial); }));
    add(events.OnInterstitialDismissedEvent.Subscribe(
        [this](const AdInfo& info) { OnClosed(kYxoInterstitial, info); }));
    add(events.OnRewardedVideoShownEvent.Subscribe([this](const AdInfo&) { OnShown(kYxoRewarded); }));
    add(events.OnRewardedVideoClickedEvent.Subscribe([this](const AdInfo&) { OnClicked(kYxoRewarded); }));
    add(events.OnRewardedVideoClosedEvent.Subscribe([this](const AdInfo& info) { OnClosed(kYxoRewarded, info); }));
    add(events.OnTrackPerformanceMetricsEvent.Subscribe([this](const engine::PublisherSdk::PerformanceInfo& info) {
      // Each report replaces the last one, so the extras carry the latest frame counts and not a
      // sum.
      _appInfo._perfMetrics = {info.badFrames, info.terribleFrames};
    }));
    add(events.OnRewardedVideoLoadRequestEvent.Subscribe(
        [this](const AdInfo& info) { OnLoadRequest(kYxoRewarded, info); }));
    add(events.OnRewardedVideoLoadedEvent.Subscribe([this](const AdInfo& info) { OnLoaded(kYxoRewarded, info); }));
    add(events.OnAttributionChangedEvent.Subscribe(
        [this](const engine::PublisherSdk::AttributionInfo& info) { OnAttributionChangedEvent(info); }));
    add(events.OnInterstitialAdReviewEvent.Subscribe(
        [this](const AdInfo& info) { _adsInfo._fsReviewCreativeId = info.creativeId; }));
    add(events.OnRewardedVideoAdReviewEvent.Subscribe(
        [this](const AdInfo& info) { _adsInfo._rvReviewCreativeId = info.creativeId; }));

    // Comes after the subscriptions; its own catch keeps a failed send from being reported as a
    // failed start.
    SendSdkExtrasParameters();
  } catch (const std::exception& error) {
    LogFailure("YxoAnalyticsProvider initialization error: ", error);
  }
}

// A record without a status counts as not won. Each game's time is cut to whole seconds before it
// is added, so two games of 1,900 ms add 2 seconds, not 3.
void YxoTokenGenerator::OnGameFinished(const Json& record) {
  if (record.value("status", false)) ++_appInfo.GameWonCount;
  // The record's game duration in milliseconds, when the SDK's record carries one.
  _appInfo.PlayTime += static_cast<int32_t>(record.value("gameDuration", int64_t{0}) / 1000);
}

// Keeps the latest revenue for each format, with anything that isn't an interstitial counted as
// rewarded. `OnClosed` takes an ad's value from here, so the impression has to be tracked before
// its ad closes.
void YxoTokenGenerator::OnImpressionTrackedEvent(const AdInfo& info) {
  if (!info.revenue) return;
  _adsInfo._lastCpm.Of(info.format == engine::PublisherSdk::AdFormat::Interstitial ? kYxoInterstitial
                                                                                   : kYxoRewarded) = *info.revenue;
}

// `CurrentAdId` follows the latest request of either format, while `FsId` and `RvId` each keep the
// latest of their own. All three are set before the send so that the plug-in gets the new ids.
void YxoTokenGenerator::OnLoadRequest(const char* placement, const AdInfo& info) {
  ++_adsInfo.LoadRequestCount;
  _adsInfo.CurrentAdId = info.impressionId;
  (placement == std::string(kYxoInterstitial) ? _adsInfo.FsId : _adsInfo.RvId) = info.impressionId;
  SendSdkExtrasParameters();
}

// Files the ad as soon as it has loaded. When it closes, `OnClosed` files a record with the same
// `Id`, which is merged into this one, so an ad that was loaded but never shown stays in the lists
// too.
void YxoTokenGenerator::OnLoaded(const char* placement, const AdInfo& info) {
  YxoAdData ad;
  ad.Id = info.impressionId;
  ad.Placement = placement;
  ad.AdNetwork = info.adNetwork;
  ad.CreativeId = info.creativeId;
  ad.Date = Now();
  ad.Cpm = info.cpm;
  // Wrapping the constant in `std::string` compares the text; comparing two `const char*` would
  // compare addresses.
  ++(placement == std::string(kYxoInterstitial) ? _adsInfo.FsIndex : _adsInfo.RvIndex);
  {
    // The inner block releases the lock before the send below, because `BuildExtras` takes the
    // same lock.
    std::lock_guard lock(_syncRoot);
    AddToSession(ad);
    AddToFirst(ad);
  }
  SendSdkExtrasParameters();
}

// Clears what the previous ad of this format left behind, so that `OnClosed` describes this
// showing. The click flag set later by `OnClicked` also stays up after the close, until the next
// showing.
void YxoTokenGenerator::OnShown(const char* placement) {
  if (placement == std::string(kYxoInterstitial)) {
    _adsInfo.IsFsClicked = false;
    _adsInfo._fsReviewCreativeId.clear();
  } else {
    _adsInfo.IsRvClicked = false;
    _adsInfo._isRvSkipped = false;
    _adsInfo._rvReviewCreativeId.clear();
  }
}

// Only the values in memory change here; the click count is written to storage when the ad closes.
void YxoTokenGenerator::OnClicked(const char* placement) {
  if (placement == std::string(kYxoInterstitial)) {
    _adsInfo.IsFsClicked = true;
    ++_adsInfo.FsCount;
  } else {
    _adsInfo.IsRvClicked = true;
    ++_adsInfo.RvCount;
  }
}

void YxoTokenGenerator::OnClosed(const char* placement, const AdInfo& info) {
  const bool interstitial = placement == std::string(kYxoInterstitial);
  if (!info.rewardEarned) _adsInfo._isRvSkipped = true;
  YxoAdData ad;
  ad.Id = info.impressionId;
  ad.Placement = placement;
  ad.AdNetwork = info.adNetwork;
  ad.CreativeId = info.creativeId;
  ad.IsShown = true;
  // Whole seconds, with the rest cut off: 29,900 ms becomes 29.
  ad.Duration = static_cast<int32_t>(info.durationMs / 1000);
  ad.Date = Now();
  ad.IsSkipped = interstitial ? false : _adsInfo._isRvSkipped;
  ad.IsClicked = interstitial ? _adsInfo.IsFsClicked : _adsInfo.IsRvClicked;
  ad.Cpm = _adsInfo._lastCpm.Of(placement);
  ad.ReviewCreativeId = interstitial ? _adsInfo._fsReviewCreativeId : _adsInfo._rvReviewCreativeId;
  // Held to the end of the method, so the revenue, both lists and their saved copies change
  // together as seen by others that take this lock.
  std::lock_guard lock(_syncRoot);
  // One impression's revenue counts once, however many closes report it.
  if (_adsInfo._closedImpressionIds.insert(info.impressionId).second) {
    // The total continues from the stored revenue that `Start` loaded, while the session's sum is
    // not saved. For example, a close worth 0.02 reported twice under one impression id adds 0.02
    // to each, not 0.04.
    _adsInfo._totalRevenue.Of(placement) += _adsInfo._lastCpm.Of(placement);
    _adsInfo._sessionRevenue.Of(placement) += _adsInfo._lastCpm.Of(placement);
  }
  // Runs for a repeated close as well; the same `Id` merges into the ad's entry instead of adding
  // a second one.
  AddToSession(ad);
  AddToFirst(ad);
  YxoTokenHelper::SaveAdsRevenue(_adsInfo._totalRevenue);
  if (interstitial)
    YxoTokenHelper::SaveAdsCount(YxoTokenHelper::FS_CLICK_COUNT_KEY, _adsInfo.FsCount);
  else
    YxoTokenHelper::SaveAdsCount(YxoTokenHelper::RV_CLICK_COUNT_KEY, _adsInfo.RvCount);
  UpdatePurchases();
}

void YxoTokenGenerator::OnAttributionChangedEvent(const engine::PublisherSdk::AttributionInfo& info) {
  _appInfo._attributionData = {info.network, info.campaign, info.costType, info.costAmount, info.costCurrency};
  // Saving is handed to the main thread. The task reads the member when it runs, so after two
  // quick changes it stores the newer data.
  MainThreadExecutor::Execute([this] { YxoTokenHelper::SaveAttributionData(_appInfo._attributionData); });
}

// Keeps the session's newest ads: once the queue is full, a new ad pushes out the oldest, while a
// known `Id` is merged in place and pushes out nothing. The callers already hold `_syncRoot`, so
// it isn't taken here.
void YxoTokenGenerator::AddToSession(const YxoAdData& ad) {
  auto& queue = _adsInfo._activeSessionAdsQueue;
  auto kept = std::find_if(queue.begin(), queue.end(), [&](const YxoAdData& queued) { return queued.Id == ad.Id; });
  if (kept != queue.end()) {
    kept->Merge(ad);
  } else {
    if (queue.size() == SESSION_CAPACITY) queue.pop_front();
    queue.push_back(ad);
  }
  // Saved under the previous-session key after every change, so the next start finds this list
  // there without any step at shutdown.
  YxoTokenHelper::SaveAdsSession(YxoTokenHelper::PREV_AD_SESSION_KEY, queue);
}

// The opposite of the session's queue: the earliest ads stay and later ones are turned away. A
// full list still merges news about an ad it holds, and the early return skips the save because
// nothing has changed. The caller holds `_syncRoot` here too.
void YxoTokenGenerator::AddToFirst(const YxoAdData& ad) {
  auto& list = _adsInfo._firstSessionAdsList;
  auto kept = std::find_if(list.begin(), list.end(), [&](const YxoAdData& stored) { return stored.Id == ad.Id; });
  if (kept != list.end())
    kept->Merge(ad);
  else if (list.size() == SESSION_CAPACITY)
    return;  // the first ads since install are full for good
  else
    list.push_back(ad);
  YxoTokenHelper::SaveAdsSession(YxoTokenHelper::FIRST_AD_SESSIONS_KEY, list);
}

// The purchases are read on the main thread and stored for later, so a summary built before the
// task has run doesn't include them.
void YxoTokenGenerator::UpdatePurchases() {
  MainThreadExecutor::Execute([this] { _adsInfo._userPurchase = YxoTokenHelper::GetUserPurchases(); });
}

Json YxoTokenGenerator::BuildExtras() {
  using DictionaryExtension::AddIfNotNull;
  // Local copies let the lock go before the JSON is built, so the handlers don't wait for that
  // work.
  std::deque<YxoAdData> session;
  std::vector<YxoAdData> first;
  {
    // Copied under the lock their writers take.
    std::lock_guard lock(_syncRoot);
    session = _adsInfo._activeSessionAdsQueue;
    first = _adsInfo._firstSessionAdsList;
  }
  // Asked for again with each summary until an id is there, then kept; this lets an id that
  // arrives after the start still be used.
  if (_appInfo._attributionUserId.empty())
    if (auto attribution = AnalyticsManager::GetAttributionData()) _appInfo._attributionUserId = attribution->UserId;
  const int32_t gameCount = AnalyticsStorageHelper::GetGameCount();
  const int64_t totalSeconds = static_cast<int64_t>((engine::DateTime::UtcNow() - _appInfo._startTime).TotalSeconds());
  const YxoAttributionData& attribution = _appInfo._attributionData;
  Json attributionJson = Json::object();
  AddIfNotNull(attributionJson, "network", attribution.Network);
  AddIfNotNull(attributionJson, "campaign", attribution.Campaign);
  AddIfNotNull(attributionJson, "cost_type", attribution.CostType);
  AddIfNotNull(attributionJson, "cost_amount", attribution.CostAmount);
  AddIfNotNull(attributionJson, "cost_currency", attribution.CostCurrency);
  const OrvanePimentraCore::Privacy privacy = OrvanePimentraCore::GetPrivacy();

  Json extras = Json::object();
  AddIfNotNull(extras, "engine_version", _appInfo.EngineVersion);
  AddIfNotNull(extras, "opimentra_version", _appInfo.OpVersion);
  AddIfNotNull(extras, "plugin_version", std::string(YxoSdk::PluginVersion));
  AddIfNotNull(extras, "session_id", _appInfo.Session.id);
  AddIfNotNull(extras, "install_date", _appInfo.FirstAppLaunchDate.value_or(""));
  AddIfNotNull(extras, "session_start_date", _appInfo.SessionStartDate);
  AddIfNotNull(extras, "prev_session_start_date", _appInfo.PreviousSessionStartDate);
  extras["app_open_count_since_install"] = _appInfo.AppOpenCountSinceInstall;
  extras["session_count_since_install"] = _appInfo.Session.count;
  AddIfNotNull(extras, "oan_user_id", _appInfo.OanUserId);
  AddIfNotNull(extras, "mmp_id", _appInfo._attributionUserId);
  extras["game_count_since_install"] = gameCount;
  // Games of this session only: the stored count now, less the count taken in `Start`.
  extras["game_count"] = gameCount - _appInfo._initialGameCount;
  extras["perf_metrics"] = {{"bad_frames", _appInfo._perfMetrics.BadFrames},
                            {"terrible_frames", _appInfo._perfMetrics.TerribleFrames}};
  extras["game_count_success"] = _appInfo.GameWonCount;
  extras["play_time"] = _appInfo.PlayTime;
  // A device clock set back during the session makes the difference negative; it is then reported
  // as 0.
  extras["total_time"] = static_cast<int32_t>(totalSeconds > 0 ? totalSeconds : 0);
  AddIfNotNull(extras, "appstore_id", _appInfo.AppStoreId);
  extras["attribution"] = std::move(attributionJson);
  extras["fs_load_index"] = _adsInfo.FsIndex;
  extras["rv_load_index"] = _adsInfo.RvIndex;
  extras["fs_count_since_install"] = AnalyticsStorageHelper::GetShowInterstitialCount();
  extras["rv_count_since_install"] = AnalyticsStorageHelper::GetShowRewardedVideoCount();
  extras["fs_click_count_since_install"] = _adsInfo.FsCount;
  extras["rv_click_count_since_install"] = _adsInfo.RvCount;
  // The first covers this session alone, the second adds what earlier sessions stored. Both grow
  // on a close, so an ad still on screen is in neither.
  extras["rev_gen"] = PerFormat(_adsInfo._sessionRevenue);
  extras["rev_gen_since_install"] = PerFormat(_adsInfo._totalRevenue);
  AddIfNotNull(extras, "oan_impression_id", _adsInfo.CurrentAdId);
  AddIfNotNull(extras, "oan_fs_impression_id", _adsInfo.FsId);
  AddIfNotNull(extras, "oan_rv_impression_id", _adsInfo.RvId);
  extras["count_req"] = _adsInfo.LoadRequestCount;
  extras["has_last_click"] = {{"fs", BoolExtensions::ToInt(_adsInfo.IsFsClicked)},
                              {"rv", BoolExtensions::ToInt(_adsInfo.IsRvClicked)}};
  extras["last_x_session_desc"] = Dictionaries(session);
  // Already JSON since `Start` and unchanged by the handlers, unlike the lists before and after
  // it, which are converted anew for every summary.
  extras["prev_x_session_desc"] = _adsInfo._prevSessionAdsList;
  extras["first_x_session_desc"] = Dictionaries(first);
  extras["has_skip_prior_rv"] = BoolExtensions::ToInt(_adsInfo._isRvSkipped);
  extras["ads_consent_given"] = BoolExtensions::ToInt(privacy.AdsConsent);
  AddIfNotNull(extras, "idfa_authorization_status", privacy.TrackingAuthorizationStatus);
  // Left out until `UpdatePurchases` has delivered a value, so a purchase state not yet read
  // differs from one that was read.
  if (_adsInfo._userPurchase) extras["purchase_since_install"] = *_adsInfo._userPurchase;
  return extras;
}

// Catches failures in both building and sending, so the event handlers that call it carry on and
// the next load event tries again with fresh figures.
void YxoTokenGenerator::SendSdkExtrasParameters() {
  try {
    YxoSdk::SetExtraParameters(BuildExtras().dump());
  } catch (const std::exception& error) {
    LogFailure("YxoAnalyticsProvider SetExtrasParameters error: ", error);
  }
}
