/*
 * Turns remote JSON text into lookup tables through one shared path. CatalogueService fetches the
 * record its Traits name, ReadCatalogue parses the document and indexes the definitions by id, and
 * GetDefinition serves them. The Fields functions tie JSON names to members, and the Traits
 * structs carry the member pointers that differ between catalogues. Until initialization has run,
 * a catalogue is empty and lookups give null.
 */
#pragma once
// The generic catalogues of products, bundles and offers, each a JSON document
// of a remote record, looked up by text id. A document that is missing gives
// an empty catalogue; one that does not parse, or a definition whose id came
// before, is logged and left out: the catalogue never fails the start-up.
#include <map>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/data/records/ItemNames.h"
#include "game/kernel/BaseService.h"

// Links a text id to a game item; ItemId stays UNDEFINED if the document leaves it out.
struct ProductDefinition {
  std::string Id;
  ItemNames ItemId = ItemNames::UNDEFINED;
  std::map<std::string, std::string> Metadata;
  bool operator==(const ProductDefinition&) const = default;
  // A new member must be listed here too, or the document's value for it is not read.
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Id", &ProductDefinition::Id), Field("ItemId", &ProductDefinition::ItemId),
                      Field("Metadata", &ProductDefinition::Metadata)};
  }
};
struct ProductConfig {
  std::vector<ProductDefinition> Products;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Products", &ProductConfig::Products)}; }
};

struct BundleItem {
  // A reference by text; nothing here checks that the product catalogue holds it.
  std::string ProductId;
  int32_t Amount = 0;
  bool operator==(const BundleItem&) const = default;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ProductId", &BundleItem::ProductId), Field("Amount", &BundleItem::Amount)};
  }
};
struct BundleDefinition {
  // The id is called BundleId here and not Id, which is why the Traits pass the id member along.
  std::string BundleId;
  std::vector<BundleItem> Items;
  std::map<std::string, std::string> Metadata;
  bool operator==(const BundleDefinition&) const = default;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("BundleId", &BundleDefinition::BundleId), Field("Items", &BundleDefinition::Items),
                      Field("Metadata", &BundleDefinition::Metadata)};
  }
};
struct BundleConfig {
  std::vector<BundleDefinition> Bundles;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Bundles", &BundleConfig::Bundles)}; }
};

namespace Offers {
struct OfferPurchase {
  std::string PurchaseId;
  int32_t PurchaseStockAmount = 0;
  bool operator==(const OfferPurchase&) const = default;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("PurchaseId", &OfferPurchase::PurchaseId),
                      Field("PurchaseStockAmount", &OfferPurchase::PurchaseStockAmount)};
  }
};
struct OfferDefinition {
  std::string Id;
  // An offer whose document omits this stays disabled. Disabled offers are indexed all the same,
  // so code that gets one from GetDefinition must look at the flag.
  bool IsEnabled = false;
  std::vector<OfferPurchase> OfferPurchases;
  std::map<std::string, std::string> Metadata;
  bool operator==(const OfferDefinition&) const = default;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Id", &OfferDefinition::Id), Field("IsEnabled", &OfferDefinition::IsEnabled),
                      Field("OfferPurchases", &OfferDefinition::OfferPurchases),
                      Field("Metadata", &OfferDefinition::Metadata)};
  }
};
}  // namespace Offers
struct OfferConfig {
  std::vector<Offers::OfferDefinition> Offers;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Offers", &OfferConfig::Offers)}; }
};

// Parses one catalogue document into definitions keyed by id; `name` labels the log lines.
template <class Config, class Definition>
std::map<std::string, Definition> ReadCatalogue(const std::optional<std::string>& document, std::string_view name,
                                                std::vector<Definition> Config::*list,
                                                std::string Definition::*id) {
  std::map<std::string, Definition> byId;
  // An absent document gives the empty map without a log line, unlike a malformed one.
  if (!document) return byId;
  std::string error;
  std::optional<engine::json::Json> parsed = engine::json::Parse(*document, &error);
  // Valid JSON with another root, such as an array, is turned down as well, since the list is a
  // named member of an object.
  if (!parsed || !parsed->is_object()) {
    engine::Log::Error("The " + std::string(name) + " catalogue is malformed; it is empty: " + error);
    return byId;
  }
  Config config;
  engine::json::ReadOptions options;
  // Problems are logged under a name such as "product catalogue". The result of Populate is
  // dropped, so the definitions that reached config are indexed whatever it reports.
  options.log = true;
  options.context = std::string(name) + " catalogue";
  (void)engine::json::Populate(*parsed, config, options);
  for (Definition& definition : config.*list) {
    // Copied, because the move below takes the definition's own id with it and the log line still
    // needs the key.
    std::string key = definition.*id;
    // An existing entry is left alone: the ids a, b, a give two entries, the first a and b, and
    // one log line. A missing id counts as the empty string, so a second definition without one is
    // a duplicate.
    if (!byId.emplace(key, std::move(definition)).second)
      engine::Log::Error("The " + std::string(name) + " catalogue names " + key + " twice; the first is kept.");
  }
  return byId;
}

// One catalogue service: `Traits` names the remote record, its document, the
// definitions' list and their id.
template <class Derived, class Traits>
class CatalogueService : public BaseService<Derived> {
 public:
  using Definition = typename Traits::Definition;
  // The definition of that id; null when the catalogue does not hold it.
  const Definition* GetDefinition(const std::string& id) const {
    auto it = _definitions.find(id);
    // Points into _definitions, so it holds until InitializeInternalAsync replaces the map; the
    // caller does not own it.
    return it == _definitions.end() ? nullptr : &it->second;
  }

 protected:
  engine::Task<> InitializeInternalAsync() override {
    const auto& record = this->RemoteConfig->template GetRemoteConfiguration<typename Traits::Record>();
    // The document is copied into definitions here, so a later change to the record does not show
    // until this runs again.
    _definitions = ReadCatalogue(record.*Traits::kDocument, Traits::kName, Traits::kList, Traits::kId);
    co_return;
  }

 private:
  std::map<std::string, Definition> _definitions;
};

// ReadCatalogue deduces the config and definition types from kList and kId, so both must fit
// Definition. kDocument must point to an optional string, and kName serves the log lines alone.
struct ProductCatalogue {
  using Record = ProductRemoteConfig;
  using Definition = ProductDefinition;
  static constexpr const char* kName = "product";
  static constexpr auto kDocument = &ProductRemoteConfig::ProductJsonConfig;
  static constexpr auto kList = &ProductConfig::Products;
  static constexpr auto kId = &ProductDefinition::Id;
};
struct BundleCatalogue {
  using Record = BundleRemoteConfig;
  using Definition = BundleDefinition;
  static constexpr const char* kName = "bundle";
  static constexpr auto kDocument = &BundleRemoteConfig::BundleJsonConfig;
  static constexpr auto kList = &BundleConfig::Bundles;
  static constexpr auto kId = &BundleDefinition::BundleId;
};
struct OfferCatalogue {
  using Record = OfferRemoteConfig;
  using Definition = Offers::OfferDefinition;
  static constexpr const char* kName = "offer";
  static constexpr auto kDocument = &OfferRemoteConfig::OfferJsonConfig;
  static constexpr auto kList = &OfferConfig::Offers;
  static constexpr auto kId = &Offers::OfferDefinition::Id;
};

// Passing itself as Derived gives each service a BaseService of its own type.
class ProductService final : public CatalogueService<ProductService, ProductCatalogue> {};
class BundleService final : public CatalogueService<BundleService, BundleCatalogue> {};
namespace Offers {
class OfferService final : public CatalogueService<OfferService, OfferCatalogue> {};
}  // namespace Offers
