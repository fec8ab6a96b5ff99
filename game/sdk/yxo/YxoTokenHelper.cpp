/*
 * Keeps the ad histories, revenue, click counts, attribution and last start date in the
 * preferences, as JSON text, plain text or integers, and lists purchases from the store. JSON
 * readers treat empty text as nothing stored and pass other text to Read, which throws on a record
 * that doesn't fit. The public reads and writes catch std::exception at their own level, so one
 * bad key doesn't affect the others.
 */
#include "game/sdk/yxo/YxoTokenHelper.h"

#include <exception>

#include "engine/core/Exceptions.h"
#include "engine/io/Preferences.h"
#include "engine/platform/Store.h"
#include "game/core/platform/OrvaneLog.h"

using engine::json::Json;

namespace YxoTokenHelper {
namespace {

// `operation` is the name written to the log. SaveAdsText passes SaveAdsSession, the header
// template that calls it, so search for that name when tracing a failed list write.
void LogFailure(const char* operation, const std::exception& error) {
  OrvaneLog::LogError(OrvaneLog::Module::ADS, "YxoTokenHelper",
                      std::string("YxoTokenHelper ") + operation + " error: " + error.what());
}

// The stored record of `key`, read whole; a text that is not that record throws.
template <class T>
T Read(const std::string& text) {
  engine::json::ReadResult result;
  // Field errors land in `result`; throwing the first one makes the caller's catch drop the whole
  // record instead of using a half-filled value.
  T value = engine::json::FromJson<T>(Json::parse(text), &result);
  if (!result.ok()) throw engine::FormatException(result.errors.front());
  return value;
}

// Keeps unset optionals in the text as null. Ads and attribution need it; YxoAdsAmount has two
// plain doubles, so SaveAdsRevenue goes without.
engine::json::WriteOptions StoredForm() {
  engine::json::WriteOptions options;
  options.omitNulls = false;
  return options;
}

}  // namespace

std::vector<YxoAdData> GetAdsSession(const std::string& key) {
  try {
    const std::string text = engine::Preferences::GetString(key);
    // Empty text is not valid JSON, so it must be caught here, or a first run would log a parse
    // error.
    return text.empty() ? std::vector<YxoAdData>{} : Read<std::vector<YxoAdData>>(text);
  } catch (const std::exception& error) {
    LogFailure("GetAdsSession", error);
    return {};
  }
}

std::string AdsText(const std::vector<YxoAdData>& ads) { return engine::json::ToJson(ads, StoredForm()).dump(); }

void SaveAdsText(const std::string& key, const std::string& text) {
  try {
    engine::Preferences::SetString(key, text);
  } catch (const std::exception& error) {
    LogFailure("SaveAdsSession", error);
  }
}

YxoAdsAmount GetAdsRevenue() {
  try {
    const std::string text = engine::Preferences::GetString(TOTAL_ADS_REVENUE_KEY);
    return text.empty() ? YxoAdsAmount{} : Read<YxoAdsAmount>(text);
  } catch (const std::exception& error) {
    LogFailure("GetAdsRevenue", error);
    return {};
  }
}

void SaveAdsRevenue(const YxoAdsAmount& revenue) {
  try {
    engine::Preferences::SetString(TOTAL_ADS_REVENUE_KEY, engine::json::ToJson(revenue).dump());
  } catch (const std::exception& error) {
    LogFailure("SaveAdsRevenue", error);
  }
}

int32_t GetAdsCount(const std::string& key) {
  try {
    return engine::Preferences::GetInt(key, 0);
  } catch (const std::exception& error) {
    LogFailure("GetAdsCount", error);
    return 0;
  }
}

void SaveAdsCount(const std::string& key, int32_t count) {
  try {
    engine::Preferences::SetInt(key, count);
  } catch (const std::exception& error) {
    LogFailure("SaveAdsCount", error);
  }
}

YxoAttributionData GetAttributionData() {
  try {
    const std::string text = engine::Preferences::GetString(ATTRIBUTION_DATA_KEY);
    return text.empty() ? YxoAttributionData{} : Read<YxoAttributionData>(text);
  } catch (const std::exception& error) {
    LogFailure("GetAttributionData", error);
    return {};
  }
}

void SaveAttributionData(const YxoAttributionData& data) {
  try {
    engine::Preferences::SetString(ATTRIBUTION_DATA_KEY, engine::json::ToJson(data, StoredForm()).dump());
  } catch (const std::exception& error) {
    LogFailure("SaveAttributionData", error);
  }
}

std::string GetAndUpdateSessionDate(const std::string& date) {
  try {
    // The read must come before the write, as both use one key. A second call in the same run
    // would return this run's own date.
    std::string previous = engine::Preferences::GetString(SESSION_START_DATE_KEY);
    engine::Preferences::SetString(SESSION_START_DATE_KEY, date);
    return previous;
  } catch (const std::exception& error) {
    LogFailure("GetAndUpdateSessionDate", error);
    return {};
  }
}

Json GetUserPurchases() {
  try {
    Json purchases = Json::array();
    for (const engine::Store::Transaction& transaction : engine::Store::Transactions()) {
      // One entry per transaction in the store's order: of 25 transactions the first 20 are
      // listed, and a product bought twice appears twice.
      if (purchases.size() == kPurchaseLimit) break;
      Json purchase = Json::object();
      purchase["id"] = transaction.ProductId;
      const engine::StoreProduct* product = engine::Store::FindProduct(transaction.ProductId);
      // A transaction whose product the store can't find is still listed, as Unknown.
      purchase["type"] = !product ? "Unknown" : product->Consumable ? "Consumable" : "NonConsumable";
      purchases.push_back(std::move(purchase));
    }
    return purchases;
  } catch (const std::exception& error) {
    LogFailure("GetUserPurchases", error);
    return Json::array();
  }
}

}  // namespace YxoTokenHelper
