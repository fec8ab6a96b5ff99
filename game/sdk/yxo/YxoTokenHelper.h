#pragma once
// The extras record's stores in the preferences. No read or write stops the
// record: each operation logs its own failure ("YxoTokenHelper <operation>
// error: ...") and falls back to an empty list, a zero amount, 0, an empty
// attribution record or an empty purchase list.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/sdk/yxo/YxoTokenRecords.h"

namespace YxoTokenHelper {

inline constexpr const char* FIRST_AD_SESSIONS_KEY = "first_ad_sessions_key";
inline constexpr const char* PREV_AD_SESSION_KEY = "prev_ad_session_key";
inline constexpr const char* TOTAL_ADS_REVENUE_KEY = "total_ads_revenue_key";
inline constexpr const char* FS_CLICK_COUNT_KEY = "fs_click_count_key";
inline constexpr const char* RV_CLICK_COUNT_KEY = "rv_click_count_key";
inline constexpr const char* SESSION_START_DATE_KEY = "session_start_date_key";
inline constexpr const char* ATTRIBUTION_DATA_KEY = "attribution_data_key";
// The purchases the record lists at most.
inline constexpr size_t kPurchaseLimit = 20;

std::vector<YxoAdData> GetAdsSession(const std::string& key);
template <class Ads>
void SaveAdsSession(const std::string& key, const Ads& ads);
YxoAdsAmount GetAdsRevenue();
void SaveAdsRevenue(const YxoAdsAmount& revenue);
int32_t GetAdsCount(const std::string& key);
void SaveAdsCount(const std::string& key, int32_t count);
YxoAttributionData GetAttributionData();
void SaveAttributionData(const YxoAttributionData& data);
// The start date the previous run stored (empty when none); stores `date` in its place.
std::string GetAndUpdateSessionDate(const std::string& date);
// The first purchased products of the store: {"id", "type"} each.
engine::json::Json GetUserPurchases();

// The stored form of a list of ads.
std::string AdsText(const std::vector<YxoAdData>& ads);
void SaveAdsText(const std::string& key, const std::string& text);

template <class Ads>
void SaveAdsSession(const std::string& key, const Ads& ads) {
  SaveAdsText(key, AdsText(std::vector<YxoAdData>(ads.begin(), ads.end())));
}

}  // namespace YxoTokenHelper
