#pragma once
// The ad network prices its ads with a summary of the player's ad history:
// this keeps it, from the publisher SDK's analytics events, in memory and in
// the preferences store, and hands the whole summary (the extras record) to
// the plug-in at start and after every ad load request and loaded ad.
// Started once by the bridge's initialisation; lives for the process.
//
// Histories across runs: the run's last 20 ads become the next run's
// previous-session ads, the first 20 ads since install stay for good, revenue
// and clicks add up since install.
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/json/Json.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/time/DateTime.h"
#include "game/sdk/yxo/YxoTokenRecords.h"

struct YxoTokenAppInfo {
  std::string EngineVersion;
  std::string OpVersion;
  std::string OanUserId;
  std::string AppStoreId;  // iOS builds only
  engine::PublisherSdk::SessionInfo Session;
  engine::DateTime _startTime;
  std::string SessionStartDate;
  std::string PreviousSessionStartDate;
  std::optional<std::string> FirstAppLaunchDate;
  int32_t AppOpenCountSinceInstall = 0;
  int32_t _initialGameCount = 0;
  int32_t PlayTime = 0;  // seconds, this run
  int32_t GameWonCount = 0;
  YxoPerfMetrics _perfMetrics;
  YxoAttributionData _attributionData;
  std::string _attributionUserId;
};

struct YxoTokenAdsInfo {
  int32_t LoadRequestCount = 0;
  int32_t FsIndex = 1, RvIndex = 1;
  std::string FsId, RvId, CurrentAdId;
  std::deque<YxoAdData> _activeSessionAdsQueue;
  std::vector<YxoAdData> _firstSessionAdsList;
  engine::json::Json _prevSessionAdsList = engine::json::Json::array();
  bool IsRvClicked = false, IsFsClicked = false;
  int32_t FsCount = 0, RvCount = 0;  // clicks since install
  YxoAdsAmount _lastCpm, _sessionRevenue, _totalRevenue;
  std::string _fsReviewCreativeId, _rvReviewCreativeId;
  bool _isRvSkipped = false;
  std::optional<engine::json::Json> _userPurchase;  // none until first filled
  // Impressions whose close has added their revenue.
  std::set<std::string> _closedImpressionIds;
};

class YxoTokenGenerator {
 public:
  static constexpr const char* TAG = "YxoTokenGenerator";
  static constexpr size_t SESSION_CAPACITY = 20;

  void Start();
  void SendSdkExtrasParameters();
  // The extras record as it would be sent now.
  engine::json::Json BuildExtras();

 private:
  using AdInfo = engine::PublisherSdk::AdInfo;
  void OnGameFinished(const engine::json::Json& record);
  void OnImpressionTrackedEvent(const AdInfo& info);
  void OnLoadRequest(const char* placement, const AdInfo& info);
  void OnLoaded(const char* placement, const AdInfo& info);
  void OnShown(const char* placement);
  void OnClicked(const char* placement);
  void OnClosed(const char* placement, const AdInfo& info);
  void OnAttributionChangedEvent(const engine::PublisherSdk::AttributionInfo& info);
  void AddToSession(const YxoAdData& ad);
  void AddToFirst(const YxoAdData& ad);
  void UpdatePurchases();

  YxoTokenAppInfo _appInfo;
  YxoTokenAdsInfo _adsInfo;
  // Guards the histories, the stored revenue and the click counts: a real SDK
  // may raise its events off the main thread.
  std::mutex _syncRoot;
  std::vector<engine::Subscription> _subscriptions;
};
