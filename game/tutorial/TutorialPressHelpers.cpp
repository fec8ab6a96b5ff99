/*
 * Filters presses down to one permitted control by switching the others off for the length of a
 * press. Update probes the touch each frame and collects what it disables; the end of the touch
 * only raises a flag, and LateUpdate acts on it by restoring the collected controls. The target is
 * static and shared by all helpers, while each helper restores just the controls it disabled
 * itself.
 */
#include "game/tutorial/TutorialPressHelpers.h"

#include "engine/loop/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "game/ui/screens/Popup.h"

namespace {

engine::Ref<engine::Selectable> singleTarget_;

// The outermost canvas among the object and its ancestors, unless an inner
// canvas's object carries a popup: then the innermost such one.
const engine::GameObject* RootCanvas(const engine::GameObject& object) {
  const engine::GameObject* outermost = nullptr;
  for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    const engine::GameObject& at = t->GetGameObject();
    if (!at.GetComponent<engine::Canvas>()) continue;
    // A popup's canvas ends the walk at once, so a popup nested inside the main canvas counts as a
    // root of its own. An object under no canvas gives null.
    if (at.GetComponent<Popup>()) return &at;
    outermost = &at;
  }
  return outermost;
}

// The nearest control of the object (its own or its closest ancestor's).
engine::Selectable* SelectableAbove(engine::GameObject& object) {
  for (engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (auto* selectable = t->GetGameObject().GetComponent<engine::Selectable>()) return selectable;
  return nullptr;
}

// Nothing of another root canvas lies over the target, or what does is the target.
bool TargetIsClear(engine::Selectable& target) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&target.GetTransform());
  if (!rect) return true;
  const engine::Rect area = rect->WorldRect();
  const engine::GameObject* targetCanvas = RootCanvas(target.GetGameObject());
  // Only the target's centre is probed. Hits on the target's own root canvas are passed over, and
  // the first hit from another one settles the answer.
  for (engine::GameObject* hit : engine::EventSystem::RaycastAll(area.center()))
    if (RootCanvas(*hit) != targetCanvas) return SelectableAbove(*hit) == &target;
  return true;
}

}  // namespace

engine::Selectable* TutorialButtonPressHelper::SingleTarget() { return singleTarget_.Get(); }

void TutorialButtonPressHelper::SetSingleTarget(engine::Selectable* target) {
  // A function static is initialised on the first call only, so the reset hook is added once
  // however often the target changes.
  static const bool hooked = (engine::AddResetHook([] { singleTarget_.Reset(); }), true);
  (void)hooked;
  singleTarget_ = target;
}

void TutorialButtonPressHelper::Update() {
  if (!SingleTarget() || engine::Input::touchCount() != 1) return;
  engine::Input::Touch touch = engine::Input::GetTouch(0);
  // The release is only noted here. The controls come back in LateUpdate, so they are still off
  // while other components run their updates for this frame.
  if (touch.phase == engine::Input::TouchPhase::Ended)
    didUpdateThisFrame = true;
  else
    PressTest(touch.position);
}

bool TutorialButtonPressHelper::PressTest(engine::Vector2 position) {
  engine::Selectable* target = SingleTarget();
  if (!target || !TargetIsClear(*target)) return false;
  for (engine::GameObject* hit : engine::EventSystem::RaycastAll(position))
    for (engine::Transform* t = &hit->GetTransform(); t; t = t->Parent()) {
      auto* selectable = t->GetGameObject().GetComponent<engine::Selectable>();
      // Controls that are already off are passed over and not recorded. LateUpdate therefore
      // leaves off what was off before the press, and a press held over many frames does not list
      // a control again. The walk goes on to the ancestors in that case, as it does past the
      // target.
      if (!selectable || selectable == target || !selectable->Interactable()) continue;
      selectable->SetInteractable(false);
      allDisableSelectables.emplace_back(selectable);
      break;
    }
  return true;
}

void TutorialButtonPressHelper::LateUpdate() {
  if (!didUpdateThisFrame) return;
  // A control destroyed during the press leaves an empty reference, which is skipped.
  for (const auto& selectable : allDisableSelectables)
    if (selectable) selectable->SetInteractable(true);
  allDisableSelectables.clear();
  didUpdateThisFrame = false;
}
