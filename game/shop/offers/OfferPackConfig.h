#pragma once
// The authored offer packs: per `OfferType` the store product, the unlock id
// that shows it, its reward sets (set i is day i + 1 of a multi-day pack) and
// its stock. Three sets exist; the remote records choose the active one.
#include <map>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/kernel/BaseService.h"
#include "game/shop/offers/IOfferService.h"
#include "game/shop/offers/PurchaseConfig.h"

class ABTestingStarterPackPricing;

struct OfferPackConfig {
  std::string ProductKey;
  std::string UnlockTabId;
  std::vector<std::vector<PurchaseReward>> Rewards;
  // Reward sets (multi-day) or purchases (consumable) that may be taken; below 1: no limit.
  int32_t StockAmount = 1;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ProductKey", &OfferPackConfig::ProductKey),
                      Field("UnlockTabId", &OfferPackConfig::UnlockTabId),
                      Field("Rewards", &OfferPackConfig::Rewards),
                      Field("StockAmount", &OfferPackConfig::StockAmount)};
  }
};

struct OfferPackSO {
  static constexpr const char* kDefaultPath = "Features/OfferPacks/OfferPackSO.json";
  static constexpr const char* kMysteryVariantPath = "Features/OfferPacks/OfferPackSO_MysteryVariant.json";
  static constexpr const char* kUpgradeSystemPath = "Features/OfferPacks/OfferPackSO_6.2.0_AB_new_upgrade.json";
  std::map<OfferType, OfferPackConfig> Configs;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Configs", &OfferPackSO::Configs)}; }
  // A missing or malformed asset is logged and configures nothing.
  static OfferPackSO LoadAsset(const char* path);
  static OfferPackSO FromText(std::string_view text, std::string_view name);
};

// The starter-pack price variants: the product id of a revamp starter pack
// follows the remote pricing record, the default price winning.
struct StarterPackPriceVariant {
  OfferType Type;
  const char* DEFAULT_PRODUCT_KEY;
  const char* MEDIUM_PRODUCT_KEY;
  const char* HIGH_PRODUCT_KEY;
};
inline constexpr StarterPackPriceVariant JiroOfferResolver{OfferType::STARTER_JIRO, "com.brassmoor.pack.jiro",
                                                           "com.brassmoor.pack.jiro.mediumprice",
                                                           "com.brassmoor.pack.jiro.highprice"};
inline constexpr StarterPackPriceVariant ShadeOfferResolver{OfferType::STARTER_SHADE, "com.brassmoor.pack.shade",
                                                            "com.brassmoor.pack.shade.mediumprice",
                                                            "com.brassmoor.pack.shade.highprice"};

class OfferPackConfigService final : public BaseService<OfferPackConfigService> {
 public:
  // Sets given directly (tests); the shipped assets when none.
  OfferPackConfigService() = default;
  OfferPackConfigService(OfferPackSO defaults, OfferPackSO mysteryVariant, OfferPackSO upgradeSystem);

  // The set in use, chosen on every call from the remote records: the
  // upgrade-system set, else the mystery-economy set, else the default.
  const OfferPackSO& GetOfferPacks() const;
  // The active set's pack of that type; null when it configures none.
  const OfferPackConfig* GetOfferConfig(OfferType type) const;
  // Gives every revamp starter pack of every set the product id its price variant names.
  void ResolveOfferPack(const ABTestingStarterPackPricing& pricing);
  // The offer decisions of the game context (its sources read the context).
  IOfferService& Offers() { return _offers; }

  OfferPackSO OfferPackSO_Default, OfferPackSO_MysteryVariant, OfferPackAB;

 protected:
  engine::Task<> InitializeInternalAsync() override;

 private:
  bool _given = false;
  IOfferService _offers;
};
