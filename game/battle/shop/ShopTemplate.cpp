#include "game/battle/shop/ShopTemplate.h"

#include <optional>
#include <tuple>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "game/battle/shop/PurchaseShopController.h"

namespace {

struct ShopTemplateAsset {
  std::vector<ShopTemplate> Templates;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Templates", &ShopTemplateAsset::Templates)}; }
};

// A figure out of range is logged and replaced by the constructor value.
template <class T>
void Checked(T& value, T lowest, T fallback, const std::string& what, const std::string& name) {
  if (value >= lowest) return;
  engine::Log::Error("Shop template " + name + ": " + what + " " + std::to_string(value) + " is below " +
                     std::to_string(lowest) + "; using " + std::to_string(fallback));
  value = fallback;
}

}  // namespace

ShopTemplate ShopTemplate::Load(const std::string& name, const std::string& resourcePath) {
  return Read(engine::Resources::ReadText(resourcePath + ".json"), name, resourcePath);
}

ShopTemplate ShopTemplate::Read(const std::optional<std::string>& text, const std::string& name,
                                const std::string& resourcePath) {
  const ShopTemplate defaults{.Name = name};
  ShopTemplateAsset asset;
  engine::json::ReadResult result;
  if (text) result = engine::json::PopulateFromText(*text, asset);
  if (!text || !result) {
    engine::Log::Error("The shop templates could not be read from " + resourcePath +
                       (result ? std::string() : ": " + result.errors.front()) + "; shop " + name +
                       " uses its built-in figures");
    return defaults;
  }
  for (ShopTemplate& entry : asset.Templates) {
    if (entry.Name != name) continue;
    Checked(entry.rerollCost, 0, defaults.rerollCost, "rerollCost", name);
    Checked(entry.uninteractableDuration, 0.0f, defaults.uninteractableDuration, "uninteractableDuration", name);
    Checked(entry.slotCount, 1, defaults.slotCount, "slotCount", name);
    return entry;
  }
  engine::Log::Error("No shop template " + name + " in " + resourcePath + "; it uses its built-in figures");
  return defaults;
}

void ShopTemplate::ApplyTo(PurchaseShopController& shop) const {
  shop.isPremiumShop = isPremiumShop;
  shop.rerollCost = rerollCost;
  shop.uninteractableDuration = uninteractableDuration;
  shop.premiumIncomeGear = premiumIncomeGear;
}
