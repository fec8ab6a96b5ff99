/*
 * Builds the blessings popup and its menu button in code. Popup() wraps BuildPopup as a prefab;
 * BuildPopup sizes the root, adds the title and the close button, and calls Panel once per entry
 * of _displays. Panel creates the child objects of one blessing and stores them in the fields of
 * its BlessingsDisplay, which works on them at run time. Panels are tied to blessings by position
 * alone, so the order of _displays and the values of BlessingType must agree.
 */
#include "game/shop/blessings/BlessingsTemplates.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/core/localization/Translator.h"
#include "game/shop/blessings/BlessingsPopUp.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/ui/screens/TemplateParts.h"

namespace BlessingsTemplates {

namespace {

using engine::GameObject;
using engine::Vector2;
using TemplateParts::Child;
using TemplateParts::RectOf;
using TemplateParts::At;

void Fill(GameObject& go, engine::Color color) { go.AddComponent<engine::Image>()->color = color; }

constexpr engine::Vector2 kPanelSize{900, 300};

// A left-aligned text of the panel's left column.
engine::Text* ColumnText(GameObject& panel, const char* name, float y, float height, float fontSize) {
  engine::Text* text = TemplateParts::TextIn(panel, name, {-60, y}, {420, height}, fontSize);
  text->alignment = engine::Text::Alignment::Left;
  return text;
}

// The panel shows the blessing of its place (Speed, Currency, Health).
BlessingsDisplay* Panel(GameObject& popup, float y, BlessingType type) {
  // Here `type` serves just the tutorial target's id. The display is not told its blessing while
  // the panel is built; it gets it through Initialize.
  GameObject* go = At(popup, "Blessing", {0, y}, kPanelSize);
  auto* display = go->AddComponent<BlessingsDisplay>();
  // Both backgrounds stretch over the whole panel and both are handed to the display, so which one
  // shows is decided there and not in the template.
  GameObject* disabled = Child(*go, "Inactive");
  TemplateParts::Stretch(*disabled);
  Fill(*disabled, {0.18f, 0.18f, 0.24f, 1});
  display->_disabledBackground = disabled;
  GameObject* active = Child(*go, "Active");
  TemplateParts::Stretch(*active);
  Fill(*active, {0.3f, 0.5f, 0.3f, 1});
  display->_activeBackground = active;
  display->_icon = At(*go, "Icon", {-360, 20}, {150, 150})->AddComponent<engine::Image>();
  display->_nameText = ColumnText(*go, "Name", 95, 60, 44);
  display->_bonusText = ColumnText(*go, "Bonus", 35, 55, 38);
  display->_levelText = TemplateParts::TextIn(*go, "Level", {300, 95}, {240, 60}, 38);
  display->_timerText = ColumnText(*go, "Timer", -110, 50, TemplateParts::kSmallFont);
  GameObject* bar = At(*go, "SubLevelBar", {-60, -45}, {420, 40});
  Fill(*bar, {0.1f, 0.1f, 0.12f, 1});
  auto* progress = bar->AddComponent<UIProgressBar>();
  GameObject* fill = Child(*bar, "Fill", {0, 0});
  // Both anchors lie on the bar's left edge and span its full height, and the pivot is the middle
  // of the fill's left side. The fill therefore starts with no width and grows to the right as its
  // width is raised.
  RectOf(*fill).SetAnchors({0, 0}, {0, 1});
  RectOf(*fill).SetPivot({0, 0.5f});
  Fill(*fill, {0.95f, 0.75f, 0.25f, 1});
  progress->_fill = &RectOf(*fill);
  display->_subLevelBar = progress;
  display->_subLevelText = TemplateParts::FillingText(*bar, "SubLevel", 26);
  GameObject* watch = At(*go, "Watch", {300, -50}, {240, 130});
  Fill(*watch, {0.25f, 0.6f, 0.3f, 1});
  auto* button = watch->AddComponent<PurchaseButton>();
  button->Button = watch->AddComponent<engine::Button>();
  button->TransactionLocation = TransactionLocation::Blessings;
  button->_priceText = TemplateParts::FillingText(*watch, "Price", 32);
  // Registered for the popup's life: a tutorial giving the button its price
  // back finds it while the boost it started hides it.
  watch->AddComponent<TutorialTarget>(ABTestingFTUE::BlessingsTargetId().at(type));
  display->_purchaseButton = button;
  return display;
}

void BuildPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({TemplateParts::kPopupWidth, 1320});
  Fill(go, TemplateParts::kPanelColor);
  auto* popup = go.AddComponent<BlessingsPopUp>();
  TemplateParts::TextIn(go, "Title", {0, 590}, {560, 90}, TemplateParts::kTitleFont)
      ->GetGameObject()
      .AddComponent<Orvane::Distribution::Translator>()
      ->key = "l_blessings";
  // The index is both the place and the blessing: panel 0 sits at y 330, panel 1 at 0, panel 2 at
  // -330. The step of 330 against a panel height of 300 leaves a gap of 30, so a taller panel
  // needs a larger step and a taller popup.
  for (size_t i = 0; i < popup->_displays.size(); ++i)
    popup->_displays[i] = Panel(go, 330 - static_cast<float>(i) * 330, static_cast<BlessingType>(i));
  popup->_closeButton = TemplateParts::LabelledButton(go, "Close", {370, 590}, {180, 100}, "l_close");
}

}  // namespace

PopupTemplate Popup() {
  return PopupTemplate::Of<BlessingsPopUp>(TemplateParts::UiPrefab("BlessingsPopUp", BuildPopup));
}

void AddButton(GameObject& parent, Vector2 position) {
  GameObject* go = At(parent, "BlessingsButton", position, {210, 210});
  Fill(*go, {0.55f, 0.35f, 0.7f, 1});
  TemplateParts::TranslatedLabel(*go, "l_blessings", 36);
  auto* access = go->AddComponent<AccessControlButton>();
  access->_button = go->AddComponent<engine::Button>();
  access->SetAccessState(AccessState::Unlocked);
  go->AddComponent<BlessingsButton>()->_accessButton = access;
  // This target registers when the button is enabled, unlike the Watch targets in Panel, which
  // must be found even while hidden.
  go->AddComponent<TutorialTarget>("UIMenu_BlessingsButton", TutorialTarget::RegisterBehaviour::OnEnable);
}

}  // namespace BlessingsTemplates
