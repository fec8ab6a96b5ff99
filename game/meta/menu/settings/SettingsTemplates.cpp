#include "game/meta/menu/settings/SettingsTemplates.h"

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/meta/menu/UISettingsMenuController.h"
#include "game/meta/menu/settings/LanguagePopUp.h"
#include "game/meta/menu/settings/UIAudioSlider.h"
#include "game/ui/screens/TemplateParts.h"

namespace SettingsTemplates {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using TemplateParts::ButtonChild;
using TemplateParts::Child;
using TemplateParts::RectOf;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;

engine::Button* ButtonAt(GameObject& parent, const char* name, Vector2 position, engine::Text** label = nullptr) {
  engine::Button* button = ButtonChild(parent, name);
  RectOf(button->GetGameObject()).SetAnchoredPosition(position);
  engine::Text* text = TextChild(button->GetGameObject(), "Label");
  if (label) *label = text;
  return button;
}

void AddSlider(GameObject& root, const char* name, Vector2 position, bool sfx) {
  GameObject* go = Child(root, name, {420, 40});
  RectOf(*go).SetAnchoredPosition(position);
  go->AddComponent<engine::Image>()->color = {0.3f, 0.3f, 0.36f, 1};
  auto* slider = go->AddComponent<engine::Slider>();
  auto* audio = go->AddComponent<UIAudioSlider>();
  audio->_isSFXSlider = sfx;
  audio->_slider = slider;
}

void BuildLanguageButton(GameObject& go) {
  RectOf(go).SetSizeDelta({400, 80});
  go.AddComponent<engine::Image>();
  auto* button = go.AddComponent<LanguageSelectionButton>();
  button->_button = go.AddComponent<engine::Button>();
  button->_languageText = TextChild(go, "Label");
}

void BuildLanguagePopup(GameObject& go) {
  RectOf(go).SetSizeDelta({520, 900});
  go.AddComponent<engine::Image>()->color = {0.12f, 0.12f, 0.16f, 1};
  auto* popup = go.AddComponent<LanguagePopUp>();
  GameObject* list = Child(go, "Languages", {440, 720});
  RectOf(*list).SetAnchoredPosition({0, 40});
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 6;
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  popup->_contentRoot = list;
  popup->_languageSelectionButtonPrefab = UiPrefab("LanguageSelectionButton", BuildLanguageButton);
  popup->_closeButton = ButtonAt(go, "Close", {0, -390});
}

}  // namespace

void AddSections(GameObject& root, UISettingsMenuController& settings) {
  AddSlider(root, "MusicSlider", {0, 420}, false);
  AddSlider(root, "SfxSlider", {0, 360}, true);
  engine::Text* label = nullptr;
  settings._languageButton = ButtonAt(root, "LanguageButton", {0, 280}, &label);
  settings._languageButtonText = label;
  settings._supportButton = ButtonAt(root, "SupportButton", {-130, 180});
  settings._discordButton = ButtonAt(root, "CommunityButton", {130, 180});
  settings._communityLink = kCommunityLink;
  GameObject* restore = Child(root, "RestorePurchases", {300, 90});
  RectOf(*restore).SetAnchoredPosition({0, 90});
  settings.restorePurchasesRoot = restore;
  settings.restorePurchasesAnimator = restore->AddComponent<engine::Animator>();
  settings._restoreButton = ButtonAt(*restore, "RestoreButton", {0, 0});
}

PopupTemplate LanguagePopup() { return PopupTemplate::Of<LanguagePopUp>(UiPrefab("LanguagePopUp", BuildLanguagePopup)); }

}  // namespace SettingsTemplates
