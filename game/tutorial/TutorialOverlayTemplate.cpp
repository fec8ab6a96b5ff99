/*
 * Builds the tutorial overlay's object tree in code and connects it to its two users: the control
 * locks, through a shared hook, and the scene's tutorial engine, which looks the overlay up. Build
 * has to run before CreateSystem, or the new engine gets neither overlay nor interceptor here.
 * Child order is stacking order, so the sequence of calls in Build decides what covers what.
 */
#include "game/tutorial/TutorialOverlayTemplate.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/sequences/SequenceItems.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/ui/screens/TemplateParts.h"

namespace TutorialOverlayTemplate {

namespace {

using engine::GameObject;
using engine::Vector2;
using TemplateParts::RectOf;

// The same constant names the root and finds it again, which is what makes a second Build under
// the same UI root do nothing.
constexpr const char* kOverlayName = "TutorialOverlay";

engine::Image* FullScreenImage(GameObject& parent, const char* name, engine::Color color) {
  GameObject* go = TemplateParts::Stretched(parent, name);
  // Starts hidden, since an active full-screen image would cover the UI as soon as it was built.
  go->SetActive(false);
  auto* image = go->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

GameObject* Finger(GameObject& parent, const char* name) {
  GameObject* finger = TemplateParts::Child(parent, name, {140, 140});
  finger->SetActive(false);
  auto* image = finger->AddComponent<engine::Image>();
  image->sprite = "Finger";
  // A finger lies over the control it points at; as a raycast target it would catch the tap meant
  // for that control.
  image->raycastTarget = false;
  return finger;
}

// The speech box at the bottom of the screen, its button under the speech.
Dialog* BuildDialog(GameObject& parent) {
  GameObject* go = TemplateParts::Stretched(parent, "Dialog");
  auto* dialog = go->AddComponent<Dialog>();
  dialog->_background = &FullScreenImage(*go, "Background", {0, 0, 0, 0.5f})->GetGameObject();
  GameObject* box = TemplateParts::Pinned(*go, "Box", {0.5f, 0}, {0, 60}, {980, 420});
  box->AddComponent<engine::Image>()->color = {0.96f, 0.93f, 0.85f, 1};
  dialog->_root = &RectOf(*box);
  // Two nested, zero-sized parents carry the portrait, one for each axis. Moving either moves the
  // portrait, so vertical and horizontal motion can be driven independently.
  GameObject* y = TemplateParts::Child(*box, "CharacterY", {0, 0});
  GameObject* x = TemplateParts::Child(*y, "CharacterX", {0, 0});
  dialog->_characterYRoot = &RectOf(*y);
  dialog->_characterXRoot = &RectOf(*x);
  GameObject* portrait = TemplateParts::Child(*x, "Portrait", {240, 240});
  dialog->_characterImage = portrait->AddComponent<engine::Image>();
  dialog->_characterImage->raycastTarget = false;
  dialog->_dialogText = TemplateParts::TextIn(*box, "Speech", {0, 70}, {900, 220}, TemplateParts::kBodyFont);
  dialog->_dialogText->wordWrap = true;
  dialog->_dialogText->color = {0.15f, 0.12f, 0.1f, 1};
  dialog->_button = TemplateParts::ButtonChild(*box, "Button");
  RectOf(dialog->_button->GetGameObject()).SetSizeDelta({420, 120});
  RectOf(dialog->_button->GetGameObject()).SetAnchoredPosition({0, -130});
  dialog->_button->GetGameObject().GetComponent<engine::Image>()->color = {0.3f, 0.55f, 0.3f, 1};
  dialog->_buttonText = TemplateParts::FillingText(dialog->_button->GetGameObject(), "Label", TemplateParts::kBodyFont);
  // The dialog is handed over closed, after all the parts above have been assigned.
  dialog->Close();
  return dialog;
}

}  // namespace

void Build(GameObject& uiRoot) {
  if (uiRoot.GetTransform().Find(kOverlayName)) return;
  GameObject* root = TemplateParts::Stretched(uiRoot, kOverlayName);
  auto* ui = root->AddComponent<TutorialUISystem>();
  ui->_root = &root->GetTransform();
  // Created from back to front: darkening, blocker, fingers, dialog. The dialog has to come after
  // the blocker, or an active blocker would lie over the dialog's button.
  ui->_overlay = FullScreenImage(*root, "Overlay", ui->_overlayColor);
  ui->_interactionBlockerOverlay = FullScreenImage(*root, "InteractionBlocker", {0, 0, 0, 0});
  ui->_showFinger = Finger(*root, "ShowFinger");
  ui->_clickFinger = Finger(*root, "ClickFinger");
  ui->_idleFinger = Finger(*root, "IdleFinger");
  ui->_dialog = BuildDialog(*root);
  // Takes up the targets of the screens built before it.
  if (!TutorialTargetRegistry::Instance())
    GameObject::Create("TutorialTargetRegistry", &root->GetTransform())->AddComponent<TutorialTargetRegistry>();
  auto* interceptor = root->AddComponent<TutorialInputInterceptor>();
  // Without a canvas on the UI root the list stays empty, and the interceptor then ignores every
  // touch.
  if (auto* canvas = uiRoot.GetComponent<engine::Canvas>()) interceptor->_graphicRaycasters = {canvas};
  // The hook stays installed after this call and may outlive the overlay, so it captures a Ref and
  // does nothing once the overlay is gone.
  engine::Ref<TutorialUISystem> overlay = ui;
  ControlLockSequenceItem::InteractionBlocker() = [overlay](bool lock) {
    if (overlay) overlay->ToggleInteractionBlocker(lock);
  };
}

TutorialSystem* CreateSystem() {
  auto* system = GameObject::Create("TutorialSystem")->AddComponent<TutorialSystem>();
  if (auto* ui = engine::Object::FindObjectOfType<TutorialUISystem>(true)) {
    system->_ui = ui;
    // Build puts the interceptor on the same object as the UI component, so finding one leads to
    // the other.
    system->_inputInterceptor = ui->GetGameObject().GetComponent<TutorialInputInterceptor>();
  }
  return system;
}

}  // namespace TutorialOverlayTemplate
