#include "game/shop/blessings/BlessingsTemplates.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/shop/blessings/BlessingsPopUp.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/tutorial/TutorialTargetRegistry.h"
#include "game/ui/screens/TemplateParts.h"

namespace BlessingsTemplates {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::RectOf;
using TemplateParts::TextChild;
using TemplateParts::At;

void Fill(GameObject& go, engine::Color color) { go.AddComponent<engine::Image>()->color = color; }

// The panel shows the blessing of its place (Speed, Currency, Health).
BlessingsDisplay* Panel(GameObject& popup, float y, BlessingType type) {
  GameObject* go = At(popup, "Blessing", {0, y}, {640, 220});
  auto* display = go->AddComponent<BlessingsDisplay>();
  GameObject* disabled = Child(*go, "Inactive", {640, 220});
  Fill(*disabled, {0.18f, 0.18f, 0.24f, 1});
  display->_disabledBackground = disabled;
  GameObject* active = Child(*go, "Active", {640, 220});
  Fill(*active, {0.3f, 0.5f, 0.3f, 1});
  display->_activeBackground = active;
  display->_icon = At(*go, "Icon", {-250, 0}, {120, 120})->AddComponent<engine::Image>();
  display->_nameText = TextChild(*go, "Name");
  display->_bonusText = TextChild(*go, "Bonus");
  display->_levelText = TextChild(*go, "Level");
  display->_timerText = TextChild(*go, "Timer");
  GameObject* bar = At(*go, "SubLevelBar", {0, -60}, {300, 24});
  Fill(*bar, {0.1f, 0.1f, 0.12f, 1});
  auto* progress = bar->AddComponent<UIProgressBar>();
  GameObject* fill = Child(*bar, "Fill", {0, 24});
  RectOf(*fill).SetAnchors({0, 0}, {0, 1});
  RectOf(*fill).SetPivot({0, 0.5f});
  Fill(*fill, {0.95f, 0.75f, 0.25f, 1});
  progress->_fill = &RectOf(*fill);
  display->_subLevelBar = progress;
  display->_subLevelText = TextChild(*bar, "SubLevel");
  GameObject* watch = At(*go, "Watch", {220, 0}, {180, 90});
  Fill(*watch, {0.25f, 0.6f, 0.3f, 1});
  auto* button = watch->AddComponent<PurchaseButton>();
  button->Button = watch->AddComponent<engine::Button>();
  button->TransactionLocation = TransactionLocation::Blessings;
  button->_priceText = TextChild(*watch, "Price");
  // Registered for the popup's life: a tutorial giving the button its price
  // back finds it while the boost it started hides it.
  watch->AddComponent<TutorialTarget>(ABTestingFTUE::BlessingsTargetId().at(type));
  display->_purchaseButton = button;
  return display;
}

void BuildPopup(GameObject& go) {
  RectOf(go).SetSizeDelta({700, 900});
  Fill(go, {0.12f, 0.12f, 0.16f, 1});
  auto* popup = go.AddComponent<BlessingsPopUp>();
  for (size_t i = 0; i < popup->_displays.size(); ++i)
    popup->_displays[i] = Panel(go, 250 - static_cast<float>(i) * 240, static_cast<BlessingType>(i));
  popup->_closeButton = ButtonChild(go, "Close");
  RectOf(popup->_closeButton->GetGameObject()).SetAnchoredPosition({300, 420});
}

}  // namespace

PopupTemplate Popup() {
  return PopupTemplate::Of<BlessingsPopUp>(TemplateParts::UiPrefab("BlessingsPopUp", BuildPopup));
}

void AddButton(GameObject& parent, Vector2 position) {
  GameObject* go = At(parent, "BlessingsButton", position, {140, 140});
  Fill(*go, {0.55f, 0.35f, 0.7f, 1});
  auto* access = go->AddComponent<AccessControlButton>();
  access->_button = go->AddComponent<engine::Button>();
  access->SetAccessState(AccessState::Unlocked);
  go->AddComponent<BlessingsButton>()->_accessButton = access;
  go->AddComponent<TutorialTarget>("UIMenu_BlessingsButton", TutorialTarget::RegisterBehaviour::OnEnable);
}

}  // namespace BlessingsTemplates
