#pragma once
// The pieces the deck tab's templates share: the card size, formatted and
// access-controlled children, a purchase button, a gear card, and a scrolling
// grid of gear cards. The upgrade screens' and popups' builders live beside
// the deck tab's.
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/screens/AccessControlButton.h"
#include "game/ui/screens/TemplateParts.h"
#include "game/ui/text/FormattedText.h"

class PurchaseButton;
class ScrollGrid;

namespace Items {
class GearView;
}

namespace Items::CollectionTemplates::Parts {

inline constexpr engine::Vector2 kCardSize{220, 300};
// The deck tab: the reference screen above the menu's tab tray, the
// currencies along its top.
inline constexpr engine::Vector2 kTabScreenSize{TemplateParts::kReferenceScreen.x,
                                               TemplateParts::kReferenceScreen.y - TemplateParts::kTabBarHeight};
inline constexpr float kCurrenciesHeight = 120;
// Behind a grid of cards.
inline constexpr engine::Color kGridBackground{0.1f, 0.1f, 0.13f, 1};

using TemplateParts::RectOf;
FormattedText* FormattedChild(engine::GameObject& parent, const char* name, bool withModifier);
// An access-controlled button of a tab's size, labelled with the translation of `key`.
AccessControlButton* AccessChild(engine::GameObject& parent, const char* name, const char* key);
PurchaseButton* PurchaseChild(engine::GameObject& parent, const char* name);
// A card from the gear card template; null before it is registered.
GearView* CardChild(engine::GameObject& parent);
// A vertical scroll view named "Scroll" whose content is a virtualised grid
// of four cards a row.
ScrollGrid* GearGridChild(engine::GameObject& parent, engine::Vector2 size);
// The same grid of cards on `cells`, a part of that scroll view's content.
ScrollGrid* GearGridOn(engine::GameObject& cells, engine::ScrollRect& scrollRect);

// The upgrade screens (sub-screens of the deck tab) and popups.
void BuildUpgradeScreen(engine::GameObject& go);
void BuildLevelupScreen(engine::GameObject& go);
void BuildRankupScreen(engine::GameObject& go);
void BuildUpgradePopup(engine::GameObject& go);
void BuildBreakPopup(engine::GameObject& go);

}  // namespace Items::CollectionTemplates::Parts
