#include "game/tutorial/TutorialOverlayTemplate.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/app/sequences/SequenceItems.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/TutorialTargetRegistry.h"
#include "game/ui/screens/TemplateParts.h"

namespace TutorialOverlayTemplate {

namespace {

using engine::GameObject;
using engine::Vector2;
using TemplateParts::RectOf;

constexpr Vector2 kScreen = TemplateParts::kReferenceScreen;
constexpr const char* kOverlayName = "TutorialOverlay";

GameObject* Part(GameObject& parent, const char* name, Vector2 size) {
  GameObject* go = TemplateParts::Child(parent, name, size);
  go->SetActive(false);
  return go;
}

engine::Image* FullScreenImage(GameObject& parent, const char* name, engine::Color color) {
  auto* image = Part(parent, name, kScreen)->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

GameObject* Finger(GameObject& parent, const char* name) {
  GameObject* finger = Part(parent, name, {135, 135});
  finger->AddComponent<engine::Image>()->raycastTarget = false;
  return finger;
}

Dialog* BuildDialog(GameObject& parent) {
  GameObject* go = TemplateParts::Child(parent, "Dialog", kScreen);
  auto* dialog = go->AddComponent<Dialog>();
  dialog->_background = &FullScreenImage(*go, "Background", {0, 0, 0, 0.5f})->GetGameObject();
  GameObject* box = TemplateParts::Child(*go, "Box", {960, 330});
  RectOf(*box).SetAnchoredPosition({0, -570});
  box->AddComponent<engine::Image>()->color = {0.96f, 0.93f, 0.85f, 1};
  dialog->_root = &RectOf(*box);
  GameObject* y = TemplateParts::Child(*box, "CharacterY", {0, 0});
  GameObject* x = TemplateParts::Child(*y, "CharacterX", {0, 0});
  dialog->_characterYRoot = &RectOf(*y);
  dialog->_characterXRoot = &RectOf(*x);
  GameObject* portrait = TemplateParts::Child(*x, "Portrait", {270, 270});
  dialog->_characterImage = portrait->AddComponent<engine::Image>();
  dialog->_characterImage->raycastTarget = false;
  dialog->_dialogText = TemplateParts::TextAt(*box, "Speech", {0, 45});
  RectOf(dialog->_dialogText->GetGameObject()).SetSizeDelta({900, 210});
  dialog->_dialogText->fontSize = TemplateParts::kBodyFont;
  dialog->_dialogText->wordWrap = true;
  dialog->_dialogText->color = {0.15f, 0.12f, 0.1f, 1};
  dialog->_button = TemplateParts::ButtonChild(*box, "Button");
  RectOf(dialog->_button->GetGameObject()).SetAnchoredPosition({330, -110});
  RectOf(dialog->_button->GetGameObject()).SetSizeDelta({260, 100});
  dialog->_buttonText = TemplateParts::FillingText(dialog->_button->GetGameObject(), "Label", TemplateParts::kBodyFont);
  dialog->Close();
  return dialog;
}

}  // namespace

void Build(GameObject& uiRoot) {
  if (uiRoot.GetTransform().Find(kOverlayName)) return;
  GameObject* root = TemplateParts::Child(uiRoot, kOverlayName, kScreen);
  auto* ui = root->AddComponent<TutorialUISystem>();
  ui->_root = &root->GetTransform();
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
  if (auto* canvas = uiRoot.GetComponent<engine::Canvas>()) interceptor->_graphicRaycasters = {canvas};
  engine::Ref<TutorialUISystem> overlay = ui;
  ControlLockSequenceItem::InteractionBlocker() = [overlay](bool lock) {
    if (overlay) overlay->ToggleInteractionBlocker(lock);
  };
}

TutorialSystem* CreateSystem() {
  auto* system = GameObject::Create("TutorialSystem")->AddComponent<TutorialSystem>();
  if (auto* ui = engine::Object::FindObjectOfType<TutorialUISystem>(true)) {
    system->_ui = ui;
    system->_inputInterceptor = ui->GetGameObject().GetComponent<TutorialInputInterceptor>();
  }
  return system;
}

}  // namespace TutorialOverlayTemplate
