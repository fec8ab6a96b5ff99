/*
 * Builds the small pieces from which the deck tab's templates are put together. The helpers create
 * a child under the given parent, add its components, connect them to each other and return the
 * component the caller goes on to place or configure. The two grid helpers differ in who owns the
 * scroll content: one makes a whole scroll view, the other adds a grid to a part of an existing
 * one.
 */
#include "game/meta/collection/views/CollectionTemplateParts.h"

#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/collection/views/CollectionTemplates.h"
#include "game/meta/collection/views/GearView.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/lists/ScrollGrid.h"
#include "game/ui/screens/TemplateParts.h"

namespace Items::CollectionTemplates::Parts {

using engine::GameObject;
using engine::RectTransform;
using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::TextChild;

FormattedText* FormattedChild(GameObject& parent, const char* name, bool withModifier) {
  GameObject* go = Child(parent, name, {200, 50});
  auto* text = go->AddComponent<FormattedText>();
  text->_hasModifier = withModifier;
  // Without a modifier the text sits on the object itself, and `_modifierTxt` is left unset;
  // callers may touch it only after asking for one.
  if (!withModifier) {
    text->_valueTxt = go->AddComponent<engine::Text>();
    return text;
  }
  // The value and its gain side by side, the value taking the wider part.
  constexpr float kValueShare = 0.6f;
  auto part = [&go](const char* name, float left, float right) {
    engine::Text* shown = TextChild(*go, name);
    // The split is made with anchors, so it follows when a caller resizes the parent later, as the
    // gear card does for its level and power.
    RectOf(shown->GetGameObject()).SetAnchors({left, 0}, {right, 1});
    return shown;
  };
  text->_valueTxt = part("Value", 0, kValueShare);
  text->_modifierTxt = part("Modifier", kValueShare, 1);
  return text;
}

AccessControlButton* AccessChild(GameObject& parent, const char* name, const char* key) {
  engine::Button* button = ButtonChild(parent, name);
  RectOf(button->GetGameObject()).SetSizeDelta({360, 90});
  auto* access = button->GetGameObject().AddComponent<AccessControlButton>();
  access->_button = button;
  TemplateParts::TranslatedLabel(button->GetGameObject(), key, TemplateParts::kBodyFont);
  return access;
}

PurchaseButton* PurchaseChild(GameObject& parent, const char* name) {
  GameObject* buy = Child(parent, name, {280, 100});
  buy->AddComponent<engine::Image>()->color = TemplateParts::kButtonColor;
  auto* purchase = buy->AddComponent<PurchaseButton>();
  purchase->Button = buy->AddComponent<engine::Button>();
  purchase->_priceText = TextChild(*buy, "Price");
  purchase->TransactionLocation = TransactionLocation::UpgradesCards;
  return purchase;
}

// The result must be tested before use, because the card template may not be registered yet.
GearView* CardChild(GameObject& parent) {
  const engine::Prefab* card = engine::Templates::Find(kGearViewTemplate);
  return card ? engine::Instantiate<GearView>(*card, &parent.GetTransform()) : nullptr;
}

ScrollGrid* GearGridChild(GameObject& parent, engine::Vector2 size) {
  GameObject* scroll = Child(parent, "Scroll", size);
  scroll->AddComponent<engine::Image>()->color = kGridBackground;
  auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
  scrollRect->horizontal = false;
  GameObject* content = Child(*scroll, "Content", size);
  // Anchored and pivoted at the top edge, the content grows downwards and the first row stays at
  // the top when cards are added.
  RectOf(*content).SetAnchorMin({0, 1});
  RectOf(*content).SetAnchorMax({1, 1});
  RectOf(*content).SetPivot({0.5f, 1});
  scrollRect->content = &RectOf(*content);
  return GearGridOn(*content, *scrollRect);
}

ScrollGrid* GearGridOn(GameObject& cells, engine::ScrollRect& scrollRect) {
  auto* grid = cells.AddComponent<ScrollGrid>();
  grid->_scrollRect = &scrollRect;
  grid->_content = &RectOf(cells);
  // The window is counted from the row at the scroll position, which runs from
  // the top row to the last: it must reach a screenful of cards either way.
  grid->_preWarm = 50;
  grid->_toShow = {24, 24};
  grid->_cellSize = kCardSize;
  // Four cards of 220 with three gaps of 40 make a row 1000 units wide.
  grid->_spacing = {40, 30};
  grid->_constraint = GridConstraint::FixedColumnCount;
  grid->_constraintCount = 4;
  return grid;
}

}  // namespace Items::CollectionTemplates::Parts
