/*
 * Reads a shop's figures by name from a JSON resource and builds the shop's objects from them in
 * code. Load passes the text to Read, which returns a usable template even when the text, the
 * parse or the name fails. Build then creates the controller, applies the figures through ApplyTo,
 * and links slots, labels and buttons to it through its public fields.
 */
#include "game/battle/shop/ShopTemplate.h"

#include <optional>
#include <tuple>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/shop/GearStoreSlot.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/battle/shop/RewardedADButtonController.h"

namespace {

constexpr float SlotSpacing = 2;
// The shop's texts and buttons, in world units on the shop's own canvas.
constexpr float PriceBelowSlot = 1.25f;
constexpr engine::Vector2 ButtonSize{2.2f, 1.1f};
// With buttons 2.2 wide, each spans 1.5 to 3.7 from the middle, which leaves 3 units free between
// them.
constexpr float ButtonsApart = 2.6f;  // from the middle, either side of the sell area
constexpr float LabelSize = 0.42f;

engine::GameObject* CanvasChild(engine::GameObject& parent, const char* name, engine::Vector2 at, engine::Vector2 size) {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent.GetTransform());
  // The cast holds because the object was created with a RectTransform as its transform.
  auto& rect = static_cast<engine::RectTransform&>(go->GetTransform());
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return go;
}

engine::Text* Label(engine::GameObject& parent, const char* name, engine::Vector2 at, engine::Vector2 size,
                    std::string text) {
  auto* label = CanvasChild(parent, name, at, size)->AddComponent<engine::Text>();
  label->fontSize = LabelSize;
  // A button's label covers the whole button, so it must not catch the press meant for the button.
  label->raycastTarget = false;
  label->SetText(std::move(text));
  return label;
}

engine::Button* ControlButton(engine::GameObject& canvas, const char* name, float x, std::string text,
                              engine::Color color) {
  engine::GameObject* go = CanvasChild(canvas, name, {x, ShopTemplate::ControlsY}, ButtonSize);
  go->AddComponent<engine::Image>()->color = color;
  Label(*go, "Label", {0, 0}, ButtonSize, std::move(text))->color = {1, 1, 1, 1};
  return go->AddComponent<engine::Button>();
}

// The root object of the JSON file: a single "Templates" array holding the shops, told apart by
// Name.
struct ShopTemplateAsset {
  std::vector<ShopTemplate> Templates;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Templates", &ShopTemplateAsset::Templates)}; }
};

// A figure out of range is logged and replaced by the constructor value.
template <class T>
void Checked(T& value, T lowest, T fallback, const std::string& what, const std::string& name) {
  // The lowest value itself passes: a slotCount of 1 stays, 0 becomes the fallback. A float that
  // is not a number fails this comparison and is replaced too.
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
  // Every failure below returns this: the built-in figures under the requested name.
  const ShopTemplate defaults{.Name = name};
  ShopTemplateAsset asset;
  engine::json::ReadResult result;
  // The parse counts as a whole: if it fails, entries already read into the asset are not used.
  if (text) result = engine::json::PopulateFromText(*text, asset);
  if (!text || !result) {
    engine::Log::Error("The shop templates could not be read from " + resourcePath +
                       (result ? std::string() : ": " + result.errors.front()) + "; shop " + name +
                       " uses its built-in figures");
    return defaults;
  }
  for (ShopTemplate& entry : asset.Templates) {
    // The first entry with the name wins; later duplicates are ignored, and entries of other shops
    // are not checked.
    if (entry.Name != name) continue;
    Checked(entry.rerollCost, 0, defaults.rerollCost, "rerollCost", name);
    Checked(entry.uninteractableDuration, 0.0f, defaults.uninteractableDuration, "uninteractableDuration", name);
    Checked(entry.slotCount, 1, defaults.slotCount, "slotCount", name);
    return entry;
  }
  engine::Log::Error("No shop template " + name + " in " + resourcePath + "; it uses its built-in figures");
  return defaults;
}

// slotCount is not copied, since the controller has no such field: it takes effect only in Build,
// and applying a template to an existing shop leaves its slots as they are.
void ShopTemplate::ApplyTo(PurchaseShopController& shop) const {
  shop.isPremiumShop = isPremiumShop;
  shop.rerollCost = rerollCost;
  shop.uninteractableDuration = uninteractableDuration;
  shop.premiumIncomeGear = premiumIncomeGear;
}

// The camera may be null: the whole shop is still built and linked, but its canvas stays disabled,
// so prices and buttons are not drawn.
PurchaseShopController* ShopTemplate::Build(const std::string& objectName, engine::Camera* worldCamera) const {
  engine::GameObject* object = engine::GameObject::Create(objectName);
  auto* shop = object->AddComponent<PurchaseShopController>();
  ApplyTo(*shop);
  // Prices and buttons stand in the world beside the offered gears, on a
  // canvas of world units. It is enabled only with its camera: a canvas
  // without one would cover the screen. Its buttons work by code either way.
  engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("ShopCanvas", &object->GetTransform());
  // The object is inactive while the canvas component is added, so the canvas does not go live
  // before its camera and enabled state are set.
  canvas->SetActive(false);
  auto* shopCanvas = canvas->AddComponent<engine::Canvas>();
  shopCanvas->worldCamera = worldCamera;
  shopCanvas->SetEnabled(worldCamera != nullptr);
  canvas->SetActive(true);
  // Centres the row on x = 0: three slots give a middle of 1 and stand at -2, 0 and 2; four give
  // 1.5 and stand at -3, -1, 1 and 3.
  const float middle = static_cast<float>(slotCount - 1) / 2;
  for (int32_t i = 0; i < slotCount; ++i) {
    const float x = (static_cast<float>(i) - middle) * SlotSpacing;
    engine::GameObject* slot = engine::GameObject::Create("GearStoreSlot", &object->GetTransform());
    slot->GetTransform().SetPosition({x, SlotsY, 0});
    auto* storeSlot = slot->AddComponent<GearStoreSlot>();
    // The label hangs on the canvas, not on the slot, so it is placed from the same x and does not
    // follow a slot that is moved later. Its width of 1.8 leaves 0.2 to the next label.
    storeSlot->costLabel = Label(*canvas, "Price", {x, SlotsY - PriceBelowSlot}, {SlotSpacing * 0.9f, 0.6f}, "");
    // The rewarded slot's gear is paid with a skip ticket or a watched video.
    engine::GameObject* button = engine::GameObject::Create("RewardedADButton", &slot->GetTransform());
    auto* rewarded = button->AddComponent<RewardedADButtonController>();
    // All slots share this id, and with it one ad placement and one engagement count.
    rewarded->id = "PurchaseShopSlot";
    rewarded->transactionLocation = TransactionLocation::PurchaseShopBuyOne;
    storeSlot->rewardedADButtonController = rewarded;
    // Slots are added from left to right, so index 0 is the leftmost.
    shop->allSlots.push_back(storeSlot);
  }
  shop->Fight = ControlButton(*canvas, "Fight", ButtonsApart, "Fight", {0.8f, 0.25f, 0.2f, 1});
  shop->Reroll = ControlButton(*canvas, "Reroll", -ButtonsApart, "Reroll " + std::to_string(rerollCost),
                               {0.25f, 0.45f, 0.8f, 1});
  // Must follow the assignment of Reroll, which is dereferenced here.
  shop->rerollButton = &shop->Reroll->GetGameObject();
  return shop;
}
