#pragma once
// Places a spell where the battle camera looks when the spell first
// updates: its x (and y) the camera's when asked, or a fixed height.
// Added before the spell's own controller, so the spell starts from there.
#include "engine/core/Object.h"

class SimpleAttackCameraPositioner final : public engine::Behaviour {
 public:
  bool centerX = true;
  bool centerY = false;
  bool forcePositionY = false;
  float forcedYPosition = 0;

 protected:
  void Start() override;
};
