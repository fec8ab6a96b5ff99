#pragma once
// A pooled effect that replays its animation on every spawn and frees itself
// (deactivates) when the animation's end event fires.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "game/core/pools/IPooledObject.h"

class ResourceManagedAnimatedObject : public engine::Behaviour, public IPooledObject {
 public:
  engine::Ref<engine::Animator> anim;
  std::string BaseAnimationStateName;

  // Activates the object and plays the base state on layer 0 from the start.
  void OnObjectSpawn() override;
  // The animation event at the end of the animation.
  void OnAnimationCompleted();
};
