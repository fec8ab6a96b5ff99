#include "game/tutorial/TutorialInputInterceptor.h"

#include "engine/ui/Input.h"

namespace {

// Whether the target is the nearest button of the hit: the hit's own or its
// closest ancestor's. Most hits lie outside the target's object, which a walk
// up the parents tells without asking any object for its components.
bool TargetIsNearestButton(engine::GameObject& hit, const engine::Button& target) {
  const engine::Transform* targetTransform = &target.GetTransform();
  const engine::Transform* t = &hit.GetTransform();
  while (t && t != targetTransform) t = t->Parent();
  if (!t) return false;
  for (t = &hit.GetTransform(); t != targetTransform; t = t->Parent())
    if (t->GetGameObject().GetComponent<engine::Button>()) return false;
  return true;
}

}  // namespace

void TutorialInputInterceptor::SetTarget(engine::Button* button) {
  _currentTarget = button;
  _interceptAction = nullptr;
}

void TutorialInputInterceptor::SetInterceptTarget(engine::Button* button, std::function<void()> action) {
  _currentTarget = button;
  _interceptAction = std::move(action);
}

void TutorialInputInterceptor::Update() {
  engine::Button* target = _currentTarget.Get();
  if (!target || _graphicRaycasters.empty() || engine::Input::touchCount() == 0) return;
  engine::Input::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase != engine::Input::TouchPhase::Began || !target->Interactable()) return;
  _pointerEventData = engine::PointerEventData{};
  _pointerEventData.position = _pointerEventData.pressPosition = touch.position;
  for (const auto& canvas : _graphicRaycasters) {
    if (!canvas || !canvas->IsActiveAndEnabled()) continue;
    _raycastResults.clear();
    canvas->GetHitTargets().CollectAll(canvas->GetGameObject(), touch.position, _raycastResults);
    // Topmost first: the hits come bottom first.
    for (auto it = _raycastResults.rbegin(); it != _raycastResults.rend(); ++it) {
      engine::GameObject* hit = *it;
      if (!TargetIsNearestButton(*hit, *target)) continue;
      if (_interceptAction) {
        auto action = std::move(_interceptAction);
        _interceptAction = nullptr;
        action();
      } else {
        _pointerEventData.pointerPress = _pointerEventData.pointerEnter = hit;
        target->OnPointerClick(_pointerEventData);
      }
      return;
    }
  }
}
