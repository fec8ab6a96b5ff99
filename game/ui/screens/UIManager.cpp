/*
 * Keeps the single registered UI manager and the screen centre in one static record, and applies
 * UI-wide settings through the references the template set. Awake registers the first manager and
 * destroys the object of any later one; hooks clear the record around scene loading and resets.
 */
#include "game/ui/screens/UIManager.h"

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/ui/Screen.h"

namespace {

struct Statics {
  engine::Ref<UIManager> instance;
  engine::Vector3 screenCenter;
};

// Built at first use, so it does not depend on the order in which globals are initialised.
Statics& S() {
  static Statics statics;
  return statics;
}

// The instance is cleared once the first scene has loaded, before its first
// frame: a manager of the first scene does not stay registered.
const bool registered = [] {
  engine::Player::AddAfterFirstSceneHook([] { S().instance.Reset(); });
  engine::AddResetHook([] { S() = Statics{}; });
  return true;
}();

}  // namespace

UIManager* UIManager::Instance() { return S().instance.Get(); }
engine::Vector3 UIManager::ScreenCenter() { return S().screenCenter; }
void UIManager::SetScreenCenter(engine::Vector3 center) { S().screenCenter = center; }

void UIManager::Awake() {
  // Runs before the duplicate check, so even a rejected manager refreshes the centre: a 1080 by
  // 1920 screen gives (540, 960, 0).
  S().screenCenter = {static_cast<float>(engine::Screen::width()) * 0.5f,
                      static_cast<float>(engine::Screen::height()) * 0.5f, 0};
  UIManager* existing = S().instance.Get();
  if (existing == this) return;
  if (existing) {
    engine::Log::Error("Instance of this singleton already exists! New: " + GetName() +
                       " | Existing: " + existing->GetName());
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  S().instance = this;
  // Only a root object is kept across scene loads; a manager under a parent shares that parent's
  // lifetime.
  if (!GetTransform().Parent()) engine::Object::DontDestroyOnLoad(&GetGameObject());
}

void UIManager::SetCanvasGroupAlpha(float alpha) {
  if (!_canvasGroup) return;
  _canvasGroup->alpha = alpha;
  _canvasGroup->interactable = alpha > 0;
}

void UIManager::EnableCheatOverlay(bool enabled) {
  if (_cheatOverlay) _cheatOverlay->SetActive(enabled);
}

// Runs the action at once on each scaler in list order, skipping references that are empty.
void UIManager::ApplyToCanvasScaler(const std::function<void(engine::CanvasScaler&)>& action) {
  for (auto& scaler : _canvasScalers)
    if (scaler) action(*scaler);
}
