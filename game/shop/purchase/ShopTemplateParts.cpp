/*
 * Builds the shared pieces of shop layouts on objects the caller supplies. `AddPurchaseButton`
 * adds the button's components and child texts and stores them in the fields of `PurchaseButton`;
 * `ProductRow` adds a layout that spaces such buttons. Neither sets the object's own size, which
 * stays with the caller.
 */
#include "game/shop/purchase/ShopTemplateParts.h"

#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/screens/TemplateParts.h"

namespace ShopTemplates {

PurchaseButton* AddPurchaseButton(engine::GameObject& go) {
  go.AddComponent<engine::Image>()->color = {0.22f, 0.26f, 0.36f, 1};
  auto* button = go.AddComponent<PurchaseButton>();
  button->Button = go.AddComponent<engine::Button>();
  // The header along the top, the price along the bottom with the amount over
  // it, the icon in the middle: a low button shows its price alone.
  auto along = [&go](const char* name, float edge, float y, float height, float fontSize) {
    engine::Text* text = TemplateParts::TextChild(go, name);
    engine::RectTransform& rect = TemplateParts::RectOf(text->GetGameObject());
    // Both anchors at the same edge stretch the text across the button and pin it to the top (1)
    // or bottom (0); the negative width delta then leaves an inset on each side.
    rect.SetAnchors({0, edge}, {1, edge});
    rect.SetSizeDelta({-2 * TemplateParts::kTextInset, height});
    rect.SetAnchoredPosition({0, y});
    text->fontSize = fontSize;
    text->raycastTarget = false;
    return text;
  };
  button->_headerText = along("Header", 1, -35, 60, 30);
  // With centred pivots the price spans 8 to 72 above the bottom (40 ± 32) and the amount 75 to
  // 125 (100 ± 25), so they do not overlap.
  button->_priceText = along("Price", 0, 40, 64, 38);
  button->_amountText = along("Amount", 0, 100, 50, 34);
  button->_icon = TemplateParts::At(go, "Icon", {0, 20}, {120, 120})->AddComponent<engine::Image>();
  button->_icon->raycastTarget = false;
  button->_purchasableRoot = TemplateParts::Child(go, "Purchasable");
  button->_freeRoot = TemplateParts::Child(go, "Free");
  button->_notPurchasableRoot = TemplateParts::Child(go, "NotPurchasable");
  return button;
}

engine::HorizontalLayoutGroup* ProductRow(engine::GameObject& row) {
  auto* layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 20;
  layout->childAlignment = engine::TextAnchor::MiddleCenter;
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  return layout;
}

}  // namespace ShopTemplates
