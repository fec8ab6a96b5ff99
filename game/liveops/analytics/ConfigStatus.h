#pragma once
// How a live-ops document's load went, as an analytics event sent after each
// load whatever its outcome: the download's duration, time-out, size, HTTP
// code and error (none when it succeeded), and what the document in use holds.
#include <string>

#include "game/liveops/sdk/ConfigLoader.h"

namespace AnalyticsTracker {

// "orvanelive_offer_config_status" with `offerList`, the ids of the offers in use joined by ",".
void TrackOfferConfigStatus(const Live::ConfigResponse& response, const std::string& offerList);
// "orvanelive_shop_config_status" with `shopList`, the id of the shop in use.
void TrackShopConfigStatus(const Live::ConfigResponse& response, const std::string& shopList);

}  // namespace AnalyticsTracker
