#pragma once
// The hint of a special peg: a tap on the peg's warning colliders (see
// `BoardTap`) shows the warning object. It acts only while enabled.
#include <vector>

#include "engine/core/Object.h"
#include "game/battle/board/BoardTap.h"

namespace engine {
class Collider2D;
}

class PegWarningController final : public engine::Behaviour {
 public:
  // The hint shown by a tap; made inactive under the warning when the template has none.
  engine::Ref<engine::GameObject> _pegWarningObject;

  // Whether the pointer is on one of the warning's colliders, off the interface.
  bool CheckClick(engine::Vector2 pointer) const;
  bool WarningShown() const { return _pegWarningObject && _pegWarningObject->ActiveSelf(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::vector<engine::Ref<engine::Collider2D>> _colliders;
  // Presses while disabled do not count.
  FollowedBoardTap tap{[this](engine::Vector2 pointer) { return IsActiveAndEnabled() && CheckClick(pointer); },
                       [this] { ShowWarning(); }};
  void ShowWarning();
};
