#pragma once
// A flat shadow kept on the ground under a unit that hops or falls: it stays
// at the ground height and shrinks as the unit rises (by 0.25 of scale per
// world unit of height, to nothing).
#include "engine/core/Object.h"

class ShadowProjector final : public engine::Behaviour {
 public:
  static constexpr float ScaleUnitPerYOffset = 0.25f;

  // Set by the template.
  engine::Ref<engine::Transform> shadow;
  engine::Ref<engine::Transform> tracked;
  bool initializeOnStart = false;

  // The shadow's present scale becomes its full size.
  void SetStartingScale();
  void AddY(float amount) { yPosition += amount; }
  void SetYPosition(float y) { yPosition = y; }
  float YPosition() const { return yPosition; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vector3 startingScale{1, 1, 1};
  float yPosition = 0;
};
