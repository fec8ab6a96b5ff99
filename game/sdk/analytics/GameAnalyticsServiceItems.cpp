// The meta and economy half of the analytics service: item transactions and
// the store's events and the gears' level-ups.
#include <cmath>
#include <exception>

#include "engine/log/Log.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/sdk/analytics/GameAnalyticsService.h"

using engine::json::Json;

namespace {

// Gives the shown and the purchased events the same four properties, so the two can be compared
// field by field. `failure` is the prefix of the log line written when building or sending the
// event throws.
void SendIAPEvent(const char* eventName, const char* failure, const std::string& productId, OfferType offerType,
                  TransactionLocation placement, bool isRepeatOffer) {
  try {
    Json properties = Json::object();
    properties["product_id"] = productId;
    properties["entry_point"] = engine::json::EnumToString(placement);
    properties["offer_type"] = engine::json::EnumToString(offerType);
    properties["is_repeat_offer"] = isRepeatOffer;
    OrvanePimentra::TrackCustomEvent(eventName, properties, "custom");
  } catch (const std::exception& e) {
    // The store flow goes on whatever its analytics do.
    engine::Log::Error(std::string(failure) + e.what());
  }
}

}  // namespace

void GameAnalyticsService::ItemTransaction(const Items::Item& item, double nbUnit, TransactionLocation placement) {
  // A zero change or a placement of `None` sends nothing, so a caller can pass either without
  // checking first.
  if (nbUnit == 0 || placement == TransactionLocation::None) return;
  const ItemSO* definition = item.Settings();
  if (!definition) return;
  // The sign of `nbUnit` becomes the direction and the amount goes out unsigned: -50 is sent as 50
  // with `Out`, and 50 as 50 with `In`.
  ItemTransactionParameters parameters({std::string(engine::json::EnumToString(definition->Id)), definition->SubType},
                                       std::abs(nbUnit), nbUnit > 0 ? TransactionType::In : TransactionType::Out);
  // The balance is read from the item at this moment rather than passed in, so whether it includes
  // this transaction depends on when the caller changes the item.
  parameters.balance = AnalyticsValues::Double(item.GetBalance());
  const GameParams* params = CairnManager::Find<GameParams>();
  // Sent as text; without a `GameParams` the level is "0" and the transaction still goes out.
  parameters.level = std::to_string(params ? params->AnalyticsTracking : 0);
  parameters.placement = engine::json::EnumToString(placement);
  parameters.eventContextProperties["Type"] = engine::json::EnumToString(definition->Type());
  OrvanePimentra::OnItemTransaction(parameters);
}

// Each reward with an item becomes its own transaction through the overload above, whose checks
// also drop zero amounts. A reward without an item is skipped and the rest still go out.
void GameAnalyticsService::ItemTransaction(const std::vector<RewardData>& rewards, TransactionLocation placement) {
  for (const RewardData& reward : rewards)
    if (reward.Item) ItemTransaction(*reward.Item, reward.Amount, placement);
}

void GameAnalyticsService::IAPOpportunityShown(const std::string& productId, OfferType offerType,
                                               TransactionLocation placement, bool isRepeatOffer) {
  SendIAPEvent("iap_shown", "Error tracking IAP opportunity: ", productId, offerType, placement, isRepeatOffer);
}

void GameAnalyticsService::OnIAPShopOpened() { OrvanePimentra::TrackCustomEvent("shop_open", nullptr); }

// Unlike the store's events, these values travel as the event's context, and an exception here is
// not caught but reaches the caller.
void GameAnalyticsService::OnLevelUp(ItemNames id, bool sliderUsed, int32_t levelupAvailable, int32_t levelDone) {
  Json context = Json::object();
  context["card_id"] = std::string(engine::json::EnumToString(id));
  context["slider"] = sliderUsed;
  context["steps"] = levelupAvailable;
  context["nb_level_up"] = levelDone;
  OrvanePimentra::TrackCustomEventWithContext("level_up", context, "custom");
}

void GameAnalyticsService::IAPPurchased(const std::string& productId, OfferType offerType,
                                        TransactionLocation placement, bool isRepeatOffer) {
  SendIAPEvent("iap_purchased", "Error tracking IAP purchase: ", productId, offerType, placement, isRepeatOffer);
}
