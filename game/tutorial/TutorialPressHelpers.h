#pragma once
// Two small scene components of tutorial screens. TutorialButtonPressHelper
// keeps a press from reaching any control but one: while its SingleTarget is
// set, the controls under a press are switched off until the press ends, as
// long as nothing of another root canvas (a popup) covers the target.
// ContentPositionHolder pins a UI element at an anchored position after every
// frame's updates.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

class TutorialButtonPressHelper final : public engine::Behaviour {
 public:
  // The one control allowed to take presses, or none; cleared on engine reset.
  static engine::Selectable* SingleTarget();
  static void SetSingleTarget(engine::Selectable* target);

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  // Switches off the controls under the press when the target is clear.
  bool PressTest(engine::Vector2 position);

  std::vector<engine::Ref<engine::Selectable>> allDisableSelectables;
  bool didUpdateThisFrame = false;
};

class ContentPositionHolder final : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> t;
  engine::Vector2 pos;

 protected:
  void LateUpdate() override {
    if (t) t->SetAnchoredPosition(pos);
  }
};
