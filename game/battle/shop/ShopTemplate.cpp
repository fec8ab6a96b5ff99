#include "game/battle/shop/ShopTemplate.h"

#include <optional>
#include <tuple>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/battle/shop/GearStoreSlot.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/sdk/ads/RewardedADButtonController.h"

namespace {

// Where the slots stand, in world units.
constexpr float SlotsY = -5;
constexpr float SlotSpacing = 2;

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

PurchaseShopController* ShopTemplate::Build(const std::string& objectName) const {
  engine::GameObject* object = engine::GameObject::Create(objectName);
  auto* shop = object->AddComponent<PurchaseShopController>();
  ApplyTo(*shop);
  const float middle = static_cast<float>(slotCount - 1) / 2;
  for (int32_t i = 0; i < slotCount; ++i) {
    engine::GameObject* slot = engine::GameObject::Create("GearStoreSlot", &object->GetTransform());
    slot->GetTransform().SetPosition({(static_cast<float>(i) - middle) * SlotSpacing, SlotsY, 0});
    auto* storeSlot = slot->AddComponent<GearStoreSlot>();
    // The rewarded slot's gear is paid with a skip ticket or a watched video.
    engine::GameObject* button = engine::GameObject::Create("RewardedADButton", &slot->GetTransform());
    auto* rewarded = button->AddComponent<RewardedADButtonController>();
    rewarded->id = "PurchaseShopSlot";
    rewarded->transactionLocation = TransactionLocation::PurchaseShopBuyOne;
    storeSlot->rewardedADButtonController = rewarded;
    shop->allSlots.push_back(storeSlot);
  }
  auto control = [object](const char* name, float x) {
    engine::GameObject* made = engine::GameObject::Create(name, &object->GetTransform());
    made->GetTransform().SetPosition({x, SlotsY - SlotSpacing, 0});
    return made->AddComponent<engine::Button>();
  };
  shop->Fight = control("Fight", SlotSpacing);
  shop->Reroll = control("Reroll", -SlotSpacing);
  shop->rerollButton = &shop->Reroll->GetGameObject();
  return shop;
}
