#pragma once
// Contacts between colliders, reported to the behaviours on the colliders'
// objects. After every fixed step each pair of colliders whose shapes touch
// (at least one on a dynamic or kinematic body; layers filtered as in the
// simulation) is reported to both sides, in the solver's contact order, which
// is the same for the same sequence of operations.
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// One contact as one side sees it. Valid during the call only.
struct Collision2D {
  Collider2D* collider = nullptr;       // the other side's collider
  Collider2D* otherCollider = nullptr;  // this side's collider
  Rigidbody2D* rigidbody = nullptr;     // the other side's body, or null for a static collider
};

// Implemented by a behaviour that wants the contacts of the colliders on its
// own game object; only enabled behaviours are told.
class ICollisionListener2D {
 public:
  virtual ~ICollisionListener2D() = default;
  // Every fixed step in which the contact touches, once the step is solved:
  // forces and impulses added here act in the next step. A listener may
  // destroy or disable objects; contacts whose colliders went are not reported.
  virtual void OnCollisionStay2D(const Collision2D& collision) = 0;
};

}  // namespace engine
