#pragma once
// The purchase catalogue: what each store product is and what it grants. It
// is the grant authority of store purchases: a paid transaction grants what
// its product's definition says here, never what a button or the store's
// runtime product list says (that list is empty until the store has started).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/data/records/ItemNames.h"
#include "game/data/records/TransactionLocation.h"

enum class PurchaseType : int32_t { UNDEFINED = 0, CONSUMABLE = 1, NON_CONSUMABLE = 2 };

template <>
struct engine::json::EnumNames<PurchaseType> {
  static constexpr std::array<std::pair<PurchaseType, std::string_view>, 3> values{
      {{PurchaseType::UNDEFINED, "UNDEFINED"},
       {PurchaseType::CONSUMABLE, "CONSUMABLE"},
       {PurchaseType::NON_CONSUMABLE, "NON_CONSUMABLE"}}};
};

// One item a product grants.
struct PurchaseReward {
  ItemNames Item = ItemNames::Diamonds;
  double Amount = 0;
  bool operator==(const PurchaseReward&) const = default;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Item", &PurchaseReward::Item), Field("Amount", &PurchaseReward::Amount)};
  }
};

struct PurchaseDefinition {
  std::string Id;
  std::string IapProductId;
  PurchaseType Type = PurchaseType::UNDEFINED;
  std::vector<std::string> BundlesId;
  std::map<std::string, std::string> Metadata;
  std::string EditorPrice;
  // What a paid transaction grants, at `Location`.
  std::vector<PurchaseReward> Rewards;
  TransactionLocation Location = TransactionLocation::IAPStore;
  // An offer pack: its offer service grants it (rewards above are then none).
  OfferType Offer = OfferType::None;
  // The first purchase of this product pays its rewards once more, at IAPTopUp.
  bool FirstPurchaseBonus = false;

  bool operator==(const PurchaseDefinition&) const = default;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Id", &PurchaseDefinition::Id),
                      Field("IapProductId", &PurchaseDefinition::IapProductId),
                      Field("Type", &PurchaseDefinition::Type),
                      Field("BundlesId", &PurchaseDefinition::BundlesId),
                      Field("Metadata", &PurchaseDefinition::Metadata),
                      Field("EditorPrice", &PurchaseDefinition::EditorPrice),
                      Field("Rewards", &PurchaseDefinition::Rewards),
                      Field("Location", &PurchaseDefinition::Location),
                      Field("Offer", &PurchaseDefinition::Offer),
                      Field("FirstPurchaseBonus", &PurchaseDefinition::FirstPurchaseBonus)};
  }
};

struct PurchaseConfig {
  std::vector<PurchaseDefinition> Purchases;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Purchases", &PurchaseConfig::Purchases)}; }
};

// The authored catalogue asset.
struct PurchaseConfigSO {
  static constexpr const char* kResourcePath = "Shop/PurchaseConfig.json";
  PurchaseConfig Config;
  // The shipped asset; a missing or malformed one is logged and gives an empty catalogue.
  static PurchaseConfigSO LoadAsset();
  static PurchaseConfigSO FromText(std::string_view text);
};

namespace PurchaseConfigSOExtensions {
// The first definition of that store product id (exact text); null, logged
// "No purchase found for productId <id>", when there is none: an unknown
// product grants nothing.
const PurchaseDefinition* GetConfigFromIapProductId(const PurchaseConfigSO& asset, const std::string& productId);
}  // namespace PurchaseConfigSOExtensions
