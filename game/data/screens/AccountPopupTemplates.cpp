/*
 * Builds the account and settings popups in code. Each template written out here pairs a name with
 * a build function, which adds the controller component to the root, creates the child objects and
 * stores pointers to them in the controller's fields. Small helpers make a child, a text or a
 * labelled button, and AccountColumn and CloudSection assemble larger parts from these. All() only
 * hands out the templates; an object tree arises when its build function runs, so the controllers'
 * fields are filled then.
 */
#include "game/data/screens/AccountPopupTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/screens/CloudSaveAccountResolutionPopup.h"
#include "game/data/screens/CloudSettingsUI.h"
#include "game/meta/menu/ConfirmationPopup.h"
#include "game/meta/menu/ProcessingPopup.h"
#include "game/meta/menu/UISettingsMenuController.h"
#include "game/meta/menu/settings/SettingsTemplates.h"

namespace {
using engine::GameObject;

// The object is created with a RectTransform from the start, so that it can take part in UI layout
// under its parent.
GameObject* Child(const char* name, GameObject& parent) {
  return GameObject::CreateWith<engine::RectTransform>(name, &parent.GetTransform());
}

engine::Text* Label(const char* name, GameObject& parent) { return Child(name, parent)->AddComponent<engine::Text>(); }

// The label is returned through the out parameter, which is written unconditionally and so must
// not be null; callers with no use for it still pass a variable. The Image sits on the same object
// as the Button, and ConfirmationPopup relies on finding it there.
engine::Button* ButtonWithLabel(const char* name, GameObject& parent, engine::Text** label) {
  GameObject* go = Child(name, parent);
  go->AddComponent<engine::Image>();
  *label = Label("Label", *go);
  return go->AddComponent<engine::Button>();
}

// P has to be the controller type that build adds to the root, as in each use below. The last
// function supplies the root's RectTransform, matching what Child does for the objects beneath it.
template <class P>
PopupTemplate Template(const char* name, std::function<void(GameObject&)> build) {
  return PopupTemplate::Of<P>(engine::Prefab{name, std::move(build),
                                             [] { return std::make_unique<engine::RectTransform>(); }});
}

engine::Prefab ItemVisualTemplate() {
  return engine::Prefab{"CloudItemVisual",
                        [](GameObject& root) {
                          auto* visual = root.AddComponent<CloudItemVisual>();
                          visual->Img = Child("Icon", root)->AddComponent<engine::Image>();
                          visual->Text = Label("Amount", root);
                        },
                        [] { return std::make_unique<engine::RectTransform>(); }};
}

// Makes one side of the account comparison: a list of item rows and the button that keeps this
// account.
CloudSaveAccountDisplay* AccountColumn(const char* name, GameObject& parent) {
  GameObject* column = Child(name, parent);
  auto* display = column->AddComponent<CloudSaveAccountDisplay>();
  // The display keeps the template itself, and the first row below is made from that same
  // template, so rows instantiated from it later have the same Icon and Amount parts.
  display->_visualTemplate = ItemVisualTemplate();
  GameObject* rows = Child("Rows", *column);
  // Visuals starts with one row already parented to Rows, not empty; code that fills the list has
  // to count it.
  display->Visuals.push_back(engine::Instantiate<CloudItemVisual>(display->_visualTemplate, &rows->GetTransform()));
  engine::Text* label = nullptr;
  display->_button = ButtonWithLabel("KeepButton", *column, &label);
  return display;
}

// Adds the cloud account part to the settings popup. The Login and LoggedIn roots must be created
// before the buttons, which are parented to them through the pointers just stored.
void CloudSection(GameObject& parent, UISettingsMenuController& settings) {
  GameObject* section = Child("CloudSettings", parent);
  auto* cloud = section->AddComponent<CloudSettingsUI>();
  cloud->_idText = Label("UserId", *section);
  GameObject* copied = Child("Copied", *section);
  copied->AddComponent<engine::Text>()->SetText("Copied");
  cloud->_copiedText = copied->AddComponent<engine::Animator>();
  cloud->_loginRoot = Child("Login", *section);
  cloud->_loggedInRoot = Child("LoggedIn", *section);
  // The order fixes the indices in _loginButtons: Apple is 0, Google 1 and email 2. The list holds
  // the buttons' GameObjects, not their Button components.
  for (const char* name : {"AppleButton", "GoogleButton", "EmailButton"}) {
    engine::Text* label = nullptr;
    cloud->_loginButtons.push_back(&ButtonWithLabel(name, *cloud->_loginRoot, &label)->GetGameObject());
  }
  GameObject* bottom = Child("BottomButtons", *cloud->_loggedInRoot);
  cloud->_bottomButtonLayoutGroup = bottom->AddComponent<engine::HorizontalLayoutGroup>();
  // One variable serves all three calls, each overwriting it; these labels are not kept in any
  // field.
  engine::Text* label = nullptr;
  cloud->_logOutButton = ButtonWithLabel("LogOutButton", *bottom, &label);
  cloud->_deleteAccountButton = ButtonWithLabel("DeleteButton", *bottom, &label);
  cloud->_copyIdButton = ButtonWithLabel("CopyIdButton", *bottom, &label);
  // Without this link the settings controller has no pointer to the section.
  settings._cloudSettings = cloud;
}

}  // namespace

std::vector<PopupTemplate> AccountPopupTemplates::All() {
  return {
      Template<ProcessingPopup>("ProcessingPopup", [](GameObject& root) { root.AddComponent<ProcessingPopup>(); }),
      Template<ConfirmationPopup>("ConfirmationPopup",
                                  [](GameObject& root) {
                                    auto* popup = root.AddComponent<ConfirmationPopup>();
                                    popup->_messageText = Label("Message", root);
                                    engine::Text* label = nullptr;
                                    popup->_confirmButton = ButtonWithLabel("ConfirmButton", root, &label);
                                    // The label must be copied to its field before the cancel
                                    // button is made, because that call overwrites the same
                                    // variable.
                                    popup->_confirmLabel = label;
                                    // This finds the Image that ButtonWithLabel added beside the
                                    // Button, so the popup can change the button's look.
                                    popup->_confirmImage = popup->_confirmButton->GetComponent<engine::Image>();
                                    popup->_cancelButton = ButtonWithLabel("CancelButton", root, &label);
                                    popup->_cancelLabel = label;
                                  }),
      Template<CloudSaveAccountResolutionPopup>("CloudSaveAccountResolutionPopup",
                                                [](GameObject& root) {
                                                  auto* popup = root.AddComponent<CloudSaveAccountResolutionPopup>();
                                                  popup->_currentAccountDisplay = AccountColumn("CurrentAccount", root);
                                                  // The object is named OtherAccount while its field
                                                  // is _newAccountDisplay; both mean the second
                                                  // column.
                                                  popup->_newAccountDisplay = AccountColumn("OtherAccount", root);
                                                }),
      Template<UISettingsMenuController>("UISettingsMenuController",
                                         [](GameObject& root) {
                                           auto* settings = root.AddComponent<UISettingsMenuController>();
                                           SettingsTemplates::AddSections(root, *settings);
                                           CloudSection(root, *settings);
                                           engine::Text* label = nullptr;
                                           settings->_exitButton = ButtonWithLabel("Exit", root, &label);
                                           settings->inGameEndRun = Child("InGameEndRun", root);
                                           // The button is a child of InGameEndRun, so that object
                                           // has to exist first, and hiding it hides the button
                                           // too.
                                           settings->_endRunButton =
                                               ButtonWithLabel("EndRun", *settings->inGameEndRun, &label);
                                         }),
      SettingsTemplates::LanguagePopup(),
  };
}
