/*
 * Builds the settings popup's controls and the language popup in code, and connects them to their
 * controllers. AddSections fills an existing settings root and stores the created parts in the
 * controller's fields, so it must run before the controller uses them. LanguagePopup instead
 * returns a template made from builder functions, with the language button as a prefab nested in
 * the popup's.
 */
#include "game/meta/menu/settings/SettingsTemplates.h"

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/localization/Translator.h"
#include "game/meta/menu/UISettingsMenuController.h"
#include "game/meta/menu/settings/LanguagePopUp.h"
#include "game/meta/menu/settings/UIAudioSlider.h"
#include "game/ui/screens/TemplateParts.h"

namespace SettingsTemplates {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using TemplateParts::Child;
using TemplateParts::LabelledButton;
using TemplateParts::RectOf;
using TemplateParts::TextIn;
using TemplateParts::UiPrefab;

constexpr Vector2 kButtonSize{600, 110};
// Two of these stand side by side at x -235 and 235: 470 apart and 430 wide, they leave a gap of
// 40.
constexpr Vector2 kHalfButtonSize{430, 110};

// A volume slider carrying its name on its left.
void AddSlider(GameObject& root, const char* name, const char* key, float y, bool sfx) {
  // The label below is a child of the slider, so its offset counts from there. Measured between
  // centres it lies at 150 - 450 = -300 and spans -450 to -150, just left of the slider's edge at
  // -120.
  GameObject* go = TemplateParts::At(root, name, {150, y}, {540, 50});
  go->AddComponent<engine::Image>()->color = {0.3f, 0.3f, 0.36f, 1};
  engine::Text* label = TextIn(*go, "Label", {-450, 0}, {300, 70}, TemplateParts::kBodyFont);
  label->alignment = engine::Text::Alignment::Left;
  // Keeps the label from taking pointer input, so that only the slider's own area reacts.
  label->raycastTarget = false;
  label->GetGameObject().AddComponent<Orvane::Distribution::Translator>()->key = key;
  auto* slider = go->AddComponent<engine::Slider>();
  auto* audio = go->AddComponent<UIAudioSlider>();
  audio->_isSFXSlider = sfx;
  audio->_slider = slider;
}

void BuildLanguageButton(GameObject& go) {
  // The list's layout group does not control its children's size, so this size is the one the
  // button keeps in the list.
  RectOf(go).SetSizeDelta(kButtonSize);
  go.AddComponent<engine::Image>()->color = TemplateParts::kButtonColor;
  auto* button = go.AddComponent<LanguageSelectionButton>();
  button->_button = go.AddComponent<engine::Button>();
  button->_languageText = TemplateParts::FillingText(go, "Label", TemplateParts::kBodyFont);
}

void BuildLanguagePopup(GameObject& go) {
  RectOf(go).SetSizeDelta({780, 1350});
  go.AddComponent<engine::Image>()->color = TemplateParts::kPanelColor;
  auto* popup = go.AddComponent<LanguagePopUp>();
  // The height holds nine languages: 9 buttons of 110 and 8 gaps of 10 make 1070 of the 1080. A
  // tenth needs 1190 and would run past the list towards the close button, as no scrolling is set
  // up here.
  GameObject* list = TemplateParts::At(go, "Languages", {0, 60}, {660, 1080});
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 10;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  popup->_contentRoot = list;
  popup->_languageSelectionButtonPrefab = UiPrefab("LanguageSelectionButton", BuildLanguageButton);
  popup->_closeButton = LabelledButton(go, "Close", {0, -585}, {300, 100}, "l_close");
}

}  // namespace

void AddSections(GameObject& root, UISettingsMenuController& settings) {
  AddSlider(root, "MusicSlider", "l_music", 560, false);
  AddSlider(root, "SfxSlider", "l_sound", 450, true);
  engine::Text* label = nullptr;
  // The label is handed back as well, because the controller keeps its own reference to this
  // button's text.
  settings._languageButton = LabelledButton(root, "LanguageButton", {0, 330}, kButtonSize, "", &label);
  settings._languageButtonText = label;
  settings._supportButton = LabelledButton(root, "SupportButton", {-235, 200}, kHalfButtonSize, "l_support");
  settings._discordButton = LabelledButton(root, "CommunityButton", {235, 200}, kHalfButtonSize, "l_community");
  settings._communityLink = kCommunityLink;
  // The restore button sits in a root of its own size, so the controller can hide or animate the
  // entry as a whole. The root carries the position and the button stays at its origin.
  GameObject* restore = TemplateParts::At(root, "RestorePurchases", {0, 70}, kButtonSize);
  settings.restorePurchasesRoot = restore;
  settings.restorePurchasesAnimator = restore->AddComponent<engine::Animator>();
  settings._restoreButton = LabelledButton(*restore, "RestoreButton", {0, 0}, kButtonSize, "l_restore");
}

PopupTemplate LanguagePopup() { return PopupTemplate::Of<LanguagePopUp>(UiPrefab("LanguagePopUp", BuildLanguagePopup)); }

}  // namespace SettingsTemplates
