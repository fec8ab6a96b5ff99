#include "game/tutorial/TutorialInputInterceptor.h"

#include <algorithm>

#include "engine/ui/Input.h"

namespace {

// The nearest button of the object: its own or its closest ancestor's.
engine::Button* ButtonAbove(engine::GameObject* object) {
  for (engine::Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
    if (auto* button = t->GetGameObject().GetComponent<engine::Button>()) return button;
  return nullptr;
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
    std::reverse(_raycastResults.begin(), _raycastResults.end());  // topmost first
    for (engine::GameObject* hit : _raycastResults) {
      if (ButtonAbove(hit) != target) continue;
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
