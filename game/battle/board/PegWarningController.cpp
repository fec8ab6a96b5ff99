#include "game/battle/board/PegWarningController.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/utilities/MiscUtility.h"

void PegWarningController::Awake() {
  for (engine::Collider2D* collider : GetGameObject().GetComponentsInChildren<engine::Collider2D>(true))
    _colliders.emplace_back(collider);
  if (!_pegWarningObject) {
    _pegWarningObject = engine::GameObject::Create("Warning", &GetTransform());
    _pegWarningObject->SetActive(false);
  }
}

bool PegWarningController::CheckClick(engine::Vector2 pointer) const {
  if (Tallowmere::Utility::MiscUtility::IsPointerOverUIObject()) return false;
  // An orthographic camera's ray through the pointer meets the board's plane at the pointer's world position.
  for (engine::Collider2D* hit : engine::Physics2D::OverlapPointAll(pointer))
    if (std::any_of(_colliders.begin(), _colliders.end(), [hit](const auto& own) { return own.Get() == hit; }))
      return true;
  return false;
}

void PegWarningController::Update() {
  if (tap.Poll([this](engine::Vector2 pointer) { return CheckClick(pointer); }) && _pegWarningObject)
    _pegWarningObject->SetActive(true);
}
