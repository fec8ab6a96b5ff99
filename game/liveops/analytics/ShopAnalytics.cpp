/*
 * Copies what a shop event needs out of the shop, product or source, turns it into a JSON map and
 * sends it through the SDK. A payload fills its fields in its constructor and tolerates missing
 * pointers; GetParameters then starts from the base class's map and adds its own pairs.
 * ShopRequest::Track joins that map to an event name. A click writes the same map into the session
 * context, and RemoveIAPContextParameters overwrites it with the map of a blank payload.
 */
#include "game/liveops/analytics/ShopAnalytics.h"

#include "game/sdk/OrvanePimentra.h"
#include "game/sdk/SessionContext.h"

using engine::json::Json;

namespace {

// Null becomes an empty text; an array or object is passed as its JSON text.
OrvanePimentra::SessionValue ToSessionValue(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer()) return value.get<int32_t>();
  if (value.is_number_float()) return value.get<float>();
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return std::string();
  return value.dump();
}

void SetShopContext(const ShopProductPayload& payload) {
  // Kept in a local because items() refers into the map, which must last as long as the loop.
  const Json parameters = payload.GetParameters();
  for (const auto& [key, value] : parameters.items())
    OrvanePimentra::AddOANSessionContextParameter(key, ToSessionValue(value));
}

}  // namespace

ShopPayload::ShopPayload(const GameShop* shop) {
  if (!shop) return;
  ShopId = shop->id;
  ShopName = shop->name;
}

Json ShopPayload::GetParameters() const {
  Json map = Json::object();
  map["shop_id"] = ShopId;
  map["shop_name"] = ShopName;
  return map;
}

ShopSourcePayload::ShopSourcePayload(const GameShop* shop) : ShopPayload(shop) {
  if (!shop) return;
  ShopOpenSourceId = shop->sourceId;
  ShopOpenSourceName = shop->sourceName;
}

ShopSourcePayload::ShopSourcePayload(const ShopSource& source)
    : ShopPayload(nullptr), ShopOpenSourceId(source.id), ShopOpenSourceName(source.name) {}

Json ShopSourcePayload::GetParameters() const {
  Json map = ShopPayload::GetParameters();
  if (!ShopOpenSourceId.empty()) map["shop_open_source_id"] = ShopOpenSourceId;
  if (!ShopOpenSourceName.empty()) map["shop_open_source_name"] = ShopOpenSourceName;
  return map;
}

ShopProductPayload::ShopProductPayload(const GameShop* shop, const Product* product) : ShopPayload(shop) {
  if (!product) return;
  // A product without a shop skips only the section lookup; its own id, position and reward are
  // still filled in below.
  if (const ShopSections* section = shop ? shop->GetSectionByProductId(product->id) : nullptr) {
    SectionId = section->id;
    SectionName = section->name;
    SectionPosition = section->sectionIndex;
  }
  ShopProductId = product->id;
  ShopProductName = product->name;
  ProductPosition = product->productIndex;
  RewardName = product->reward.name;
  RewardId = product->reward.id;
  if (product->price) ProductId = product->price->GetProductIAPId();
}

// Every key is written even when its value is empty. Blanking the session context relies on this:
// a key left out here would keep the last click's value.
Json ShopProductPayload::GetParameters() const {
  Json map = ShopPayload::GetParameters();
  map["section_id"] = SectionId;
  map["section_name"] = SectionName;
  map["section_position"] = SectionPosition;
  map["shop_product_id"] = ShopProductId;
  map["shop_product_name"] = ShopProductName;
  map["product_position"] = ProductPosition;
  map["reward_id"] = RewardId;
  map["reward_name"] = RewardName;
  map["product_id"] = ProductId;
  return map;
}

// Payload is a reference, so GetParameters runs the version of the payload's real class, and the
// payload must still exist when Track is called.
void ShopRequest::Track() const { OrvanePimentra::TrackCustomEventWithContext(EventName, Payload.GetParameters()); }

namespace AnalyticsTracker {

void TrackShopOpened(const GameShop* shop) { ShopRequest{"shop_opened", ShopSourcePayload(shop)}.Track(); }

void TrackShopClosed(const GameShop* shop) { ShopRequest{"shop_closed", ShopSourcePayload(shop)}.Track(); }

void TrackShopOpenFailed(const ShopSource& source) {
  ShopRequest{"shop_open_failed", ShopSourcePayload(source)}.Track();
}

void TrackShopProductShown(const GameShop* shop, const Product* product) {
  ShopRequest{"shop_product_shown", ShopProductPayload(shop, product)}.Track();
}

void TrackShopProductClicked(const GameShop* shop, const Product* product) {
  const ShopProductPayload payload(shop, product);
  ShopRequest{"shop_product_clicked", payload}.Track();
  SetShopContext(payload);
}

// With neither shop nor product the payload yields the same eleven keys as a click, so each value
// a click left is replaced.
void RemoveIAPContextParameters() { SetShopContext(ShopProductPayload(nullptr, nullptr)); }

}  // namespace AnalyticsTracker
