/*
 * Builds the object trees of the account popups in code and returns them as templates. A builder
 * sizes and fills the root, adds the popup's component to it and stores the children it makes in
 * that component's public fields, which is how the popup reaches them later. The settings popup is
 * built in steps: BuildSettings creates the controller and passes it on, so that CloudSection can
 * link its finished panel into it. A child that is created but not stored in a field has no other
 * link to its popup here.
 */
#include "game/meta/menu/account/AccountPopupTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/menu/account/CloudSaveAccountResolutionPopup.h"
#include "game/meta/menu/account/CloudSettingsUI.h"
#include "game/meta/menu/ConfirmationPopup.h"
#include "game/ui/screens/ProcessingPopup.h"
#include "game/meta/menu/UISettingsMenuController.h"
#include "game/meta/menu/settings/SettingsTemplates.h"
#include "game/core/localization/Translator.h"
#include "game/ui/screens/TemplateParts.h"

namespace {
using engine::GameObject;
using engine::Vector2;
using TemplateParts::At;
using TemplateParts::LabelledButton;
using TemplateParts::TextIn;

// The compiler does not tie P to what `build` creates, so the builder has to add a P to the root
// itself, as those paired with it in All() do.
template <class P>
PopupTemplate Template(const char* name, std::function<void(GameObject&)> build) {
  return PopupTemplate::Of<P>(TemplateParts::UiPrefab(name, std::move(build)));
}

// The popup's panel: `size`, in the panel colour.
void Panel(GameObject& root, Vector2 size) {
  TemplateParts::RectOf(root).SetSizeDelta(size);
  TemplateParts::Fill(root, TemplateParts::kPanelColor);
}

// Used for the row itself and for the width of the rows' container. The icon (80) and the amount
// (260) take 340 of the 360, so widening either needs a wider row.
constexpr Vector2 kRowSize{360, 90};

engine::Prefab ItemVisualTemplate() {
  return TemplateParts::UiPrefab("CloudItemVisual", [](GameObject& root) {
    TemplateParts::RectOf(root).SetSizeDelta(kRowSize);
    auto* visual = root.AddComponent<CloudItemVisual>();
    visual->Img = At(root, "Icon", {-135, 0}, {80, 80})->AddComponent<engine::Image>();
    visual->Text = TextIn(root, "Amount", {45, 0}, {260, 80}, TemplateParts::kBodyFont);
  });
}

// One account of the choice: its rows of currencies and the button that keeps it.
CloudSaveAccountDisplay* AccountColumn(const char* name, GameObject& parent, float x) {
  GameObject* column = At(parent, name, {x, 40}, {400, 600});
  auto* display = column->AddComponent<CloudSaveAccountDisplay>();
  // Kept on the display so that its Init can clone further rows when an account has more balances
  // than rows.
  display->_visualTemplate = ItemVisualTemplate();
  GameObject* rows = At(*column, "Rows", {0, 60}, {kRowSize.x, 400});
  auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 10;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  // The layout only places the rows: with size control and expansion off they keep the kRowSize
  // their template gave them.
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  // One row exists from the start because CloudSaveAccountDisplay::Init puts its clones under the
  // first row's parent. Without it they would land on the column itself, outside this layout
  // group.
  display->Visuals.push_back(engine::Instantiate<CloudItemVisual>(display->_visualTemplate, &rows->GetTransform()));
  display->_button = LabelledButton(*column, "KeepButton", {0, -230}, {360, 110}, "l_keep");
  return display;
}

void CloudSection(GameObject& parent, UISettingsMenuController& settings) {
  GameObject* section = At(parent, "CloudSettings", {0, -280}, {900, 520});
  // The background is decoration and stays out of pointer hit tests.
  TemplateParts::Fill(*section, {0.17f, 0.17f, 0.22f, 1})->raycastTarget = false;
  auto* cloud = section->AddComponent<CloudSettingsUI>();
  cloud->_idText = TextIn(*section, "UserId", {0, 210}, {860, 60}, 28);
  engine::Text* copied = TextIn(*section, "Copied", {0, 150}, {300, 50}, 28);
  copied->GetGameObject().AddComponent<Orvane::Distribution::Translator>()->key = "l_copied";
  // The animator sits on the label's own object, so CloudSettingsUI can show, hide and animate the
  // label through this one reference.
  cloud->_copiedText = copied->GetGameObject().AddComponent<engine::Animator>();
  // Both roots take the same place and size; CloudSettingsUI::Init shows one and hides the other
  // by the sign-in state.
  cloud->_loginRoot = At(*section, "Login", {0, -60}, {860, 330});
  cloud->_loggedInRoot = At(*section, "LoggedIn", {0, -60}, {860, 330});
  // The order is a contract: a button's index in _loginButtons is cast to ELoginType, so an entry
  // may only be added or moved in step with that enum.
  const std::pair<const char*, const char*> logins[] = {
      {"AppleButton", "l_login_apple"}, {"GoogleButton", "l_login_google"}, {"EmailButton", "l_login_email"}};
  // The buttons land at 110, 0 and -110. Being 100 high they leave gaps of 10, and three steps of
  // 110 use up the 330 of the login root, so a fourth provider needs a taller one.
  float y = 110;
  for (const auto& [name, key] : logins) {
    cloud->_loginButtons.push_back(&LabelledButton(*cloud->_loginRoot, name, {0, y}, {600, 100}, key)->GetGameObject());
    y -= 110;
  }
  GameObject* bottom = At(*cloud->_loggedInRoot, "BottomButtons", {0, 0}, {860, 100});
  cloud->_bottomButtonLayoutGroup = bottom->AddComponent<engine::HorizontalLayoutGroup>();
  cloud->_bottomButtonLayoutGroup->spacing = 15;
  cloud->_bottomButtonLayoutGroup->childAlignment = engine::TextAnchor::MiddleCenter;
  cloud->_bottomButtonLayoutGroup->childControlWidth = cloud->_bottomButtonLayoutGroup->childControlHeight = false;
  cloud->_bottomButtonLayoutGroup->childForceExpandWidth = false;
  cloud->_bottomButtonLayoutGroup->childForceExpandHeight = false;
  // Three buttons of 270 and two gaps of 15 make 840, which fits the 860 of the row. The buttons
  // are all created at {0, 0} because the layout group spreads them.
  constexpr Vector2 kBottomButton{270, 100};
  cloud->_logOutButton = LabelledButton(*bottom, "LogOutButton", {0, 0}, kBottomButton, "l_logout", nullptr, 34);
  cloud->_deleteAccountButton =
      LabelledButton(*bottom, "DeleteButton", {0, 0}, kBottomButton, "l_delete_account", nullptr, 34);
  cloud->_copyIdButton = LabelledButton(*bottom, "CopyIdButton", {0, 0}, kBottomButton, "l_copy_id", nullptr, 34);
  settings._cloudSettings = cloud;
}

void BuildSettings(GameObject& root) {
  Panel(root, {TemplateParts::kPopupWidth, 1560});
  // Created before the sections, which take the controller as an argument to fill in its fields.
  auto* settings = root.AddComponent<UISettingsMenuController>();
  TextIn(root, "Title", {0, 690}, {500, 90}, TemplateParts::kTitleFont)
      ->GetGameObject()
      .AddComponent<Orvane::Distribution::Translator>()
      ->key = "l_settings";
  settings->_exitButton = LabelledButton(root, "Exit", {355, 690}, {190, 100}, "l_close");
  SettingsTemplates::AddSections(root, *settings);
  CloudSection(root, *settings);
  settings->inGameEndRun = At(root, "InGameEndRun", {0, -640}, {600, 110});
  settings->_endRunButton = LabelledButton(*settings->inGameEndRun, "EndRun", {0, 0}, {600, 110}, "l_end_run");
}

void BuildConfirmation(GameObject& root) {
  Panel(root, {840, 600});
  auto* popup = root.AddComponent<ConfirmationPopup>();
  popup->_messageText = TextIn(root, "Message", {0, 100}, {760, 300}, TemplateParts::kBodyFont);
  popup->_messageText->wordWrap = true;
  // Receives the label of each button in turn, so it has to be copied into the popup before the
  // second call overwrites it. The buttons start with empty texts, since the popup's Init is given
  // the wording.
  engine::Text* label = nullptr;
  popup->_confirmButton = LabelledButton(root, "ConfirmButton", {-200, -200}, {340, 110}, "", &label);
  popup->_confirmLabel = label;
  popup->_confirmImage = popup->_confirmButton->GetComponent<engine::Image>();
  popup->_cancelButton = LabelledButton(root, "CancelButton", {200, -200}, {340, 110}, "", &label);
  popup->_cancelLabel = label;
}

void BuildAccountChoice(GameObject& root) {
  Panel(root, {TemplateParts::kPopupWidth, 900});
  auto* popup = root.AddComponent<CloudSaveAccountResolutionPopup>();
  // The columns are 400 wide and 460 apart, which leaves 60 between them.
  popup->_currentAccountDisplay = AccountColumn("CurrentAccount", root, -230);
  popup->_newAccountDisplay = AccountColumn("OtherAccount", root, 230);
}

}  // namespace

// The language popup already comes as a finished PopupTemplate and so joins the list without going
// through Template.
std::vector<PopupTemplate> AccountPopupTemplates::All() {
  return {
      Template<ProcessingPopup>("ProcessingPopup", [](GameObject& root) { root.AddComponent<ProcessingPopup>(); }),
      Template<ConfirmationPopup>("ConfirmationPopup", BuildConfirmation),
      Template<CloudSaveAccountResolutionPopup>("CloudSaveAccountResolutionPopup", BuildAccountChoice),
      Template<UISettingsMenuController>("UISettingsMenuController", BuildSettings),
      SettingsTemplates::LanguagePopup(),
  };
}
