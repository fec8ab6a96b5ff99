#pragma once
// The shop catalogue the live-ops host publishes per app and shop id:
// sections of products, each with a store price per platform, a reward of
// items, tags and optional conditions. Read with member names matched
// whatever their case; a product is flattened into one list for look-ups.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"
#include "game/liveops/sdk/OffersConfig.h"

namespace Shop::Data {

struct Price {
  std::string type;
  std::string appleProductId;
  std::string androidProductId;
  // The store product id of the running platform: Apple's on the iPhone, Android's everywhere else.
  const std::string& GetProductIAPId() const;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("type", &Price::type), Field("appleProductId", &Price::appleProductId),
                      Field("androidProductId", &Price::androidProductId)};
  }
};

struct RewardItem {
  std::string id;
  std::string name;  // "OCI.Gems" is read as "gems": the game's currency of that name
  int32_t quantity = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("id", &RewardItem::id), Field("name", &RewardItem::name),
                      Field("quantity", &RewardItem::quantity)};
  }
  // "OCI.<Name>[.…]" becomes the lower-cased <Name>; any other name stays as it is.
  static std::string ItemName(std::string_view name);
};

struct Reward {
  std::string id;
  std::string name;
  std::vector<RewardItem> items;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("id", &Reward::id), Field("name", &Reward::name), Field("items", &Reward::items)};
  }
};

}  // namespace Shop::Data

enum class Size { SMALL = 0, MEDIUM = 1, LARGE = 2, EXTRA_LARGE = 3 };

// A live product of the catalogue.
class Product {
 public:
  std::string id;
  std::string name;
  Shop::Data::Reward reward;
  std::optional<Shop::Data::Price> price;  // none: the product cannot be found by store id
  std::vector<std::string> tags;
  int32_t productIndex = 0;  // in its section
  Size size = Size::EXTRA_LARGE;
  // As written; they become the product's conditions with the condition model.
  std::optional<Conditions> conditions;

  // 1 item: SMALL, 2: MEDIUM, 3: LARGE, any other count: EXTRA_LARGE.
  void SetSize();
};

struct ProductDTO {
  std::string id;
  std::string technicalName;
  std::string name;
  std::string type;
  Shop::Data::Reward reward;
  std::optional<Shop::Data::Price> price;
  std::vector<std::string> tags;
  std::optional<Conditions> conditions;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("id", &ProductDTO::id),       Field("technicalName", &ProductDTO::technicalName),
                      Field("name", &ProductDTO::name),   Field("type", &ProductDTO::type),
                      Field("reward", &ProductDTO::reward), Field("price", &ProductDTO::price),
                      Field("tags", &ProductDTO::tags),   Field("conditions", &ProductDTO::conditions)};
  }
  Product ToValidProduct(int32_t index) const;
};

struct ShopSections {
  std::string id;
  std::string name;
  std::vector<ProductDTO> purchasable;
  int32_t sectionIndex = 0;
  std::vector<Product> products;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("id", &ShopSections::id), Field("name", &ShopSections::name),
                      Field("purchasable", &ShopSections::purchasable)};
  }
  void SetupProducts();
};

struct ShopSource {
  std::string id;
  std::string name;
};

class GameShop {
 public:
  std::string id;
  std::string name;
  bool isdefaultstore = false;
  std::vector<ShopSections> sections;
  std::string sourceId;
  std::string sourceName;
  // Every product of every section, in section order then product order.
  std::vector<Product> ShopProducts;

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("id", &GameShop::id), Field("name", &GameShop::name),
                      Field("isdefaultstore", &GameShop::isdefaultstore), Field("sections", &GameShop::sections)};
  }
  // The catalogue of `text`, its products set up, or none with the reason in `error`.
  static std::optional<GameShop> Read(std::string_view text, std::string* error = nullptr);

  void SetupSections();
  void SetSource(std::string id, std::string name);
  // The first section holding a product of that id, or null.
  const ShopSections* GetSectionByProductId(std::string_view productId) const;
};

// The asset holding the build-default catalogue.
struct ShopConfigSO {
  std::string shopConfig;
};
