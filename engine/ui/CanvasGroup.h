#pragma once
// A group setting opacity, interactivity and pointer blocking for a whole
// subtree. Groups multiply down the hierarchy until one ignores its parents.
#include "engine/core/Object.h"

namespace engine {

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether the groups above `object` (itself included) allow selectables to
  // be used, and pointer hits on its graphics.
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace engine
