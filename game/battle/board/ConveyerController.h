#pragma once
// A conveyor: every body touching it is carried along at one pace. In each
// physics step a body touches it, the body stops spinning and moves at
// `forceVector`, whatever it did before.
//
// Written as impulses (minus the body's angular velocity, minus its linear
// velocity, then `forceVector`) this only holds for bodies of unit mass and
// inertia; our bodies weigh what their colliders' areas give, and under
// those impulses a body lighter than half a unit would swing ever faster.
// So the velocities are set directly: the same result for a unit body,
// stable for every other.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"

class ConveyerController final : public engine::Behaviour, public engine::ICollisionListener2D {
 public:
  engine::Vector2 forceVector;  // the velocity given to a body on the belt, units per second

  void OnCollisionStay2D(const engine::Collision2D& collision) override;
};
