/*
 * Loads the purchase catalogue from its JSON resource and looks definitions up by store product
 * id. LoadAsset reads the text and hands it to FromText, so a missing resource and unusable JSON
 * both end in a logged error and an empty catalogue, for which a lookup gives null.
 */
#include "game/shop/offers/PurchaseConfig.h"

#include "engine/io/Resources.h"
#include "engine/log/Log.h"

PurchaseConfigSO PurchaseConfigSO::LoadAsset() {
  std::optional<std::string> text = engine::Resources::ReadText(kResourcePath);
  if (!text) {
    engine::Log::Error(std::string("The purchase catalogue is missing: ") + kResourcePath);
    return {};
  }
  return FromText(*text);
}

PurchaseConfigSO PurchaseConfigSO::FromText(std::string_view text) {
  PurchaseConfigSO asset;
  engine::json::ReadOptions options;
  options.log = true;
  options.context = "Purchase catalogue";
  std::string error;
  std::optional<engine::json::Json> parsed = engine::json::Parse(text, &error);
  if (!parsed || !parsed->is_object()) {
    engine::Log::Error("The purchase catalogue is malformed; it is empty: " + error);
    return asset;
  }
  (void)engine::json::Populate(*parsed, asset.Config, options);
  return asset;
}

namespace PurchaseConfigSOExtensions {

// The pointer leads into the asset's own vector, so it holds only while the asset lives and its
// purchases are unchanged.
const PurchaseDefinition* GetConfigFromIapProductId(const PurchaseConfigSO& asset, const std::string& productId) {
  for (const PurchaseDefinition& definition : asset.Config.Purchases)
    if (definition.IapProductId == productId) return &definition;
  engine::Log::Error("No purchase found for productId " + productId);
  return nullptr;
}

}  // namespace PurchaseConfigSOExtensions
