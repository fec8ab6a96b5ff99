#pragma once
// One gear card of a screen as the tutorials see it: its gear, the button a
// tap on it presses and the transform a finger points at and a highlight
// lifts. Handles: a card whose objects went away reads as empty.
#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class Gear;

struct TutorialGearCard {
  std::shared_ptr<Gear> gear;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Transform> root;
  bool isNew = false;  // carries the New notification tag
};
