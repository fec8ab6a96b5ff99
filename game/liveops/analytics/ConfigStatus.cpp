/*
 * Flattens a config response into one parameter object and sends it as a custom analytics event.
 * The two public functions share this builder and differ in the event name and in the key that
 * carries the ids in use.
 */
#include "game/liveops/analytics/ConfigStatus.h"

#include "engine/json/Json.h"
#include "game/sdk/OrvanePimentra.h"

namespace AnalyticsTracker {
namespace {

void TrackConfigStatus(const char* eventName, const Live::ConfigResponse& response, const char* listKey,
                       const std::string& list) {
  engine::json::Json parameters = engine::json::Json::object();
  parameters["time_to_download"] = response.requestDuration.TotalMilliseconds();
  parameters["is_timeout"] = response.hasTimeout;
  parameters["timeout"] = response.currentTimeoutInMilliseconds;
  parameters["payload_size"] = response.payloadSize;
  parameters["response_code"] = response.responseCode;
  // An empty message is sent as an explicit null, so the key is present in every event.
  if (response.errorMessage.empty()) parameters["error_message"] = nullptr;
  else parameters["error_message"] = response.errorMessage;
  // The key comes from the caller: "offer_list" or "shop_list".
  parameters[listKey] = list;
  OrvanePimentra::TrackCustomEventWithContext(eventName, parameters);
}

}  // namespace

void TrackOfferConfigStatus(const Live::ConfigResponse& response, const std::string& offerList) {
  TrackConfigStatus("orvanelive_offer_config_status", response, "offer_list", offerList);
}

void TrackShopConfigStatus(const Live::ConfigResponse& response, const std::string& shopList) {
  TrackConfigStatus("orvanelive_shop_config_status", response, "shop_list", shopList);
}

}  // namespace AnalyticsTracker
