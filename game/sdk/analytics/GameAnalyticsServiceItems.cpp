// The meta and economy half of the analytics service: item transactions, the
// store's events, offer claims, level-ups and rewarded videos.
#include <cmath>
#include <exception>

#include "engine/log/Log.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/sdk/analytics/GameAnalyticsService.h"

using engine::json::Json;

namespace {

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

// The item records' level: the level counter without the battle records' +1.
std::string LevelText() {
  const GameParams* params = CairnManager::Find<GameParams>();
  return std::to_string(params ? params->AnalyticsTracking : 0);
}

void SendItemRecord(const ItemSO& definition, double balance, double nbUnit, TransactionLocation placement) {
  if (nbUnit == 0 || placement == TransactionLocation::None) return;
  ItemTransactionParameters parameters({std::string(engine::json::EnumToString(definition.Id)), definition.SubType},
                                       std::abs(nbUnit), nbUnit > 0 ? TransactionType::In : TransactionType::Out);
  parameters.balance = AnalyticsValues::Double(balance);
  parameters.level = LevelText();
  parameters.placement = engine::json::EnumToString(placement);
  parameters.eventContextProperties["Type"] = engine::json::EnumToString(definition.Type());
  OrvanePimentra::OnItemTransaction(parameters);
}

}  // namespace

void GameAnalyticsService::ItemTransaction(const Items::Item& item, double nbUnit, TransactionLocation placement) {
  if (const ItemSO* definition = item.Settings()) SendItemRecord(*definition, item.GetBalance(), nbUnit, placement);
}

void GameAnalyticsService::ItemTransaction(const ItemSO& item, double nbUnit, TransactionLocation placement) {
  SendItemRecord(item, item.GetBalance(), nbUnit, placement);
}

void GameAnalyticsService::ItemTransaction(const RewardData& reward, TransactionLocation placement) {
  if (reward.Item) ItemTransaction(*reward.Item, reward.Amount, placement);
}

void GameAnalyticsService::DummyTransaction(const RaritySO& rarity, double nbUnit, TransactionLocation placement) {
  if (nbUnit == 0 || placement == TransactionLocation::None) return;
  int32_t held = 0;
  if (const GearService* collection = ContextLookup::Find<GearService>())
    for (const GearService::GearPtr& gear : collection->Inventory())
      held += gear->IsDummy() && gear->Rarity() == &rarity;
  ItemTransactionParameters parameters({std::string(engine::json::EnumToString(ItemNames::GearDummy)),
                                        ItemSubType::consumable},
                                       std::abs(nbUnit), nbUnit > 0 ? TransactionType::In : TransactionType::Out);
  parameters.balance = held;
  parameters.level = LevelText();
  parameters.placement = engine::json::EnumToString(placement);
  parameters.eventContextProperties["Type"] = "Gear";
  parameters.eventContextProperties["rarity"] = rarity.Order();
  OrvanePimentra::OnItemTransaction(parameters);
}

void GameAnalyticsService::FakeItemTransaction(const ItemSO* item, int32_t amount, const std::string& placement) {
  if (placement.empty() || !item) return;
  for (TransactionType type : {TransactionType::In, TransactionType::Out}) {
    ItemTransactionParameters parameters({std::string(engine::json::EnumToString(item->Id)), item->SubType}, amount,
                                         type);
    parameters.balance = AnalyticsValues::Double(item->GetBalance());
    parameters.level = LevelText();
    parameters.placement = placement;
    parameters.eventContextProperties["Type"] = engine::json::EnumToString(item->Type());
    OrvanePimentra::OnItemTransaction(parameters);
  }
}

void GameAnalyticsService::ItemTransaction(const std::vector<RewardData>& rewards, TransactionLocation placement) {
  for (const RewardData& reward : rewards) ItemTransaction(reward, placement);
}

void GameAnalyticsService::IAPOpportunityShown(const std::string& productId, OfferType offerType,
                                               TransactionLocation placement, bool isRepeatOffer) {
  SendIAPEvent("iap_shown", "Error tracking IAP opportunity: ", productId, offerType, placement, isRepeatOffer);
}

void GameAnalyticsService::OnIAPShopOpened() { OrvanePimentra::TrackCustomEvent("shop_open", nullptr); }

void GameAnalyticsService::IAPPurchased(const std::string& productId, OfferType offerType,
                                        TransactionLocation placement, bool isRepeatOffer) {
  SendIAPEvent("iap_purchased", "Error tracking IAP purchase: ", productId, offerType, placement, isRepeatOffer);
}

void GameAnalyticsService::IAPClaimed(const std::string& productId, OfferType offerType, int32_t claimDay,
                                      int32_t claimDayDelay) {
  Json properties = Json::object();
  properties["product_id"] = productId;
  properties["offer_type"] = engine::json::EnumToString(offerType);
  properties["claim_day"] = claimDay;
  properties["claim_delay_days"] = claimDayDelay;
  OrvanePimentra::TrackCustomEvent("iap_reward_claim", properties, "custom");
}

void GameAnalyticsService::OnLevelUp(ItemNames id, bool sliderUsed, int32_t levelupAvailable, int32_t levelDone) {
  Json context = Json::object();
  context["card_id"] = engine::json::EnumToString(id);
  context["slider"] = sliderUsed;
  context["steps"] = levelupAvailable;
  context["nb_level_up"] = levelDone;
  OrvanePimentra::TrackCustomEventWithContext("level_up", context, "custom");
}

void GameAnalyticsService::RewardedADShown(const std::string& id) { OrvanePimentra::OnRewardedVideoButtonShown(id); }

void GameAnalyticsService::RewardedADCompleted(const std::string& id, const std::string& details) {
  OrvanePimentra::TrackCustomEvent("rv_completed", {{"id", id}, {"details", details}});
}
