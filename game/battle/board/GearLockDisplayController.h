#pragma once
// The lock graphic hanging on a locked gear: it sits on the gear's peg,
// grows and shrinks with the gear, shakes when the locked gear is touched,
// and breaks apart once a clearing of temporary locks leaves the gear free.
// Taken from the "GearBlocker" pool by the gear's first lock that allows it.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"

class GearController;

class GearLockDisplayController : public engine::Behaviour {
 public:
  static constexpr const char* PoolTag = "GearBlocker";
  static constexpr float BreakImpulse = 8;
  static constexpr float BreakTorque = 20;
  static constexpr float PieceLifetime = 5;  // seconds a fallen piece stays

  // Template.
  std::vector<engine::Ref<engine::SortingGroup>> associatedGroups;  // switched on as it breaks
  std::vector<engine::Ref<engine::Rigidbody2D>> allBodies;          // the pieces
  engine::Ref<engine::Animator> anim;                                // trigger "Shake"
  engine::Ref<engine::Transform> scalerTransform;

  // Hangs the graphic on the gear's peg; a gear on no peg gets none (the
  // graphic removes itself).
  void Initialize(GearController& gear);
  GearController* AttachedGear() const { return attachedGear.Get(); }

 protected:
  void LateUpdate() override;

 private:
  void OnTempLocksCleared(GearController& gear);
  void BreakApart();

  engine::Ref<GearController> attachedGear;
  engine::Subscription locksCleared;
  engine::Subscription selectionChanged;
};
