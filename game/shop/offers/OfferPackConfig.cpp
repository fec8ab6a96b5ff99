/*
 * Reads the offer pack sets from JSON and picks the pack a caller gets. Initialization fills three
 * sets, then writes the product ids chosen by remote pricing into them. After that GetOfferConfig
 * looks a type up in whichever set GetOfferPacks selects at that moment, so the shared state is
 * the three sets, and the remote records are read again on each call.
 */
#include "game/shop/offers/OfferPackConfig.h"

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/core/config/records/ShopRecords.h"

OfferPackSO OfferPackSO::LoadAsset(const char* path) {
  std::optional<std::string> text = engine::Resources::ReadText(path);
  if (!text) {
    engine::Log::Error(std::string("The offer packs are missing: ") + path);
    return {};
  }
  return FromText(*text, path);
}

OfferPackSO OfferPackSO::FromText(std::string_view text, std::string_view name) {
  OfferPackSO asset;
  std::string error;
  // The object check also rejects text that parses but holds an array or a plain value, since the
  // fields are read by name.
  std::optional<engine::json::Json> parsed = engine::json::Parse(text, &error);
  if (!parsed || !parsed->is_object()) {
    engine::Log::Error("The offer packs " + std::string(name) + " are malformed; none is configured: " + error);
    return asset;
  }
  engine::json::ReadOptions options;
  options.log = true;
  options.context = std::string(name);
  (void)engine::json::Populate(*parsed, asset, options);
  // The result of Populate is discarded, so the caller gets whatever was read into the asset.
  return asset;
}

OfferPackConfigService::OfferPackConfigService(OfferPackSO defaults, OfferPackSO mysteryVariant,
                                               OfferPackSO upgradeSystem)
    : OfferPackSO_Default(std::move(defaults)),
      OfferPackSO_MysteryVariant(std::move(mysteryVariant)),
      OfferPackAB(std::move(upgradeSystem)),
      _given(true) {}

engine::Task<> OfferPackConfigService::InitializeInternalAsync() {
  // Sets passed to the constructor are kept; loading here would replace them. Remote pricing is
  // still applied to them below.
  if (!_given) {
    OfferPackSO_Default = OfferPackSO::LoadAsset(OfferPackSO::kDefaultPath);
    OfferPackSO_MysteryVariant = OfferPackSO::LoadAsset(OfferPackSO::kMysteryVariantPath);
    OfferPackAB = OfferPackSO::LoadAsset(OfferPackSO::kUpgradeSystemPath);
  }
  // Must follow the loads: they assign whole sets and would wipe the product ids written here.
  // Without a remote config the authored ids stay.
  if (RemoteConfig) ResolveOfferPack(RemoteConfig->GetRemoteConfiguration<ABTestingStarterPackPricing>());
  co_return;
}

const OfferPackSO& OfferPackConfigService::GetOfferPacks() const {
  if (!RemoteConfig) return OfferPackSO_Default;
  if (RemoteConfig->GetRemoteConfiguration<GearGxpUpgradeSystem>().Activate) return OfferPackAB;
  if (RemoteConfig->GetRemoteConfiguration<PyramidOfferRewardConfig>().UseMysteryEconomyRewards)
    return OfferPackSO_MysteryVariant;
  return OfferPackSO_Default;
}

// The pointer leads into the active set's map, so it is good only while that set is not assigned
// again.
const OfferPackConfig* OfferPackConfigService::GetOfferConfig(OfferType type) const {
  const auto& configs = GetOfferPacks().Configs;
  auto it = configs.find(type);
  return it == configs.end() ? nullptr : &it->second;
}

// The first flag set wins, in the order default, medium, high. With only MediumPricing on,
// STARTER_JIRO gets its MEDIUM_PRODUCT_KEY in each set that configures it.
void OfferPackConfigService::ResolveOfferPack(const ABTestingStarterPackPricing& pricing) {
  for (const StarterPackPriceVariant& variant : {JiroOfferResolver, ShadeOfferResolver}) {
    const char* key = pricing.DefaultPricing  ? variant.DEFAULT_PRODUCT_KEY
                      : pricing.MediumPricing ? variant.MEDIUM_PRODUCT_KEY
                      : pricing.HighPricing   ? variant.HIGH_PRODUCT_KEY
                                              : nullptr;
    if (!key) continue;
    // All three sets are changed because the active one may switch later. Using find instead of
    // indexing keeps a set without the pack from gaining an empty one.
    for (OfferPackSO* set : {&OfferPackSO_Default, &OfferPackSO_MysteryVariant, &OfferPackAB}) {
      auto it = set->Configs.find(variant.Type);
      if (it != set->Configs.end()) it->second.ProductKey = key;
    }
  }
}
