#pragma once
// Live-ops analytics of the shop: the screen opened, closed or failing to
// open, a product shown and a product clicked. Each event carries its
// payload's parameters in order; a click also leaves the product's pairs as
// session context, so that the store's own purchase events carry them until
// they are blanked. Offer tracking being off does not silence these.
#include <cstdint>
#include <string>

#include "engine/json/Json.h"
#include "game/liveops/sdk/ShopCatalogue.h"

// The shop an event is about: "shop_id", "shop_name", empty without a shop.
class ShopPayload {
 public:
  explicit ShopPayload(const GameShop* shop);
  virtual ~ShopPayload() = default;

  virtual engine::json::Json GetParameters() const;

  std::string ShopId;
  std::string ShopName;
};

// Where the shop was opened from; each source key only when it is not empty.
class ShopSourcePayload : public ShopPayload {
 public:
  // The source recorded on the shop when it was opened.
  explicit ShopSourcePayload(const GameShop* shop);
  // A source without a shop.
  explicit ShopSourcePayload(const ShopSource& source);

  engine::json::Json GetParameters() const override;

  std::string ShopOpenSourceId;
  std::string ShopOpenSourceName;
};

// A product, its section in the shop and its reward. A product the shop does
// not hold (or no shop) has empty section texts and section position -1; no
// product leaves every text empty and both positions -1.
class ShopProductPayload : public ShopPayload {
 public:
  ShopProductPayload(const GameShop* shop, const Product* product);

  engine::json::Json GetParameters() const override;

  std::string SectionId;
  std::string SectionName;
  int32_t SectionPosition = -1;
  std::string ShopProductId;
  std::string ShopProductName;
  int32_t ProductPosition = -1;
  std::string RewardName;
  std::string RewardId;
  std::string ProductId;  // the store's, for the running platform
};

struct ShopRequest {
  std::string EventName;
  const ShopPayload& Payload;

  void Track() const;
};

namespace AnalyticsTracker {

// "shop_opened" and "shop_closed", with the source the shop was opened from.
void TrackShopOpened(const GameShop* shop);
void TrackShopClosed(const GameShop* shop);
// "shop_open_failed": only the source is known.
void TrackShopOpenFailed(const ShopSource& source);
void TrackShopProductShown(const GameShop* shop, const Product* product);
// "shop_product_clicked", then the product's pairs become session context.
void TrackShopProductClicked(const GameShop* shop, const Product* product);
// Blanks that context: empty texts, positions -1.
void RemoveIAPContextParameters();

}  // namespace AnalyticsTracker
