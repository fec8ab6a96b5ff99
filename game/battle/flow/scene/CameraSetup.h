#pragma once
// One of the battle camera's set-ups (camp, shop, battlefield): a pose the
// camera takes while the set-up is switched on, following a target object or
// standing still. When several are on, the one switched on last wins.
#include <cstdint>

#include "engine/core/Object.h"

class CameraSetup final : public engine::Behaviour {
 public:
  // Set by the scene.
  engine::Ref<engine::Transform> follow;  // none: the pose is `offset` itself
  engine::Vector3 offset{0, 0, 0};
  float orthographicSize = 5;

  engine::Vector3 Position() const { return follow ? follow->Position() + offset : offset; }
  // Larger for a set-up switched on later.
  uint64_t EnabledOrder() const { return enabledOrder_; }

 protected:
  void OnEnable() override;

 private:
  uint64_t enabledOrder_ = 0;
};
