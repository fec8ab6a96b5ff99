#include "game/battle/board/PegWarningController.h"

#include "engine/physics/Collider2D.h"

void PegWarningController::Awake() {
  for (engine::Collider2D* collider : GetGameObject().GetComponentsInChildren<engine::Collider2D>(true))
    _colliders.emplace_back(collider);
  if (!_pegWarningObject) {
    _pegWarningObject = engine::GameObject::Create("Warning", &GetTransform());
    _pegWarningObject->SetActive(false);
  }
}

// An orthographic camera's ray through the pointer meets the board's plane at the pointer's world position.
bool PegWarningController::CheckClick(engine::Vector2 pointer) const { return BoardTap::Hits(_colliders, pointer); }

void PegWarningController::Update() { tap.FollowInput(); }

void PegWarningController::ShowWarning() {
  if (_pegWarningObject) _pegWarningObject->SetActive(true);
}
