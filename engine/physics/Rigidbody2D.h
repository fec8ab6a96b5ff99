#pragma once
// A 2D rigid body. Dynamic bodies move under gravity, forces and contacts;
// kinematic bodies move only by their velocity and push dynamic ones; static
// bodies do not move. Each fixed step the body starts from its transform (a
// transform moved by code carries the body with it) and, unless static,
// writes its position and its rotation about z back to the transform.
// While its object is inactive the body is out of the world: forces and
// velocities asked of it then are ignored.
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

namespace engine {

enum class RigidbodyType2D : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };
// Force: applied over the coming step (newtons). Impulse: a change of momentum at once.
enum class ForceMode2D : int32_t { Force = 0, Impulse = 1 };

class Rigidbody2D final : public Component {
 public:
  RigidbodyType2D BodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);

  Vector2 Velocity() const;  // units per second
  void SetVelocity(Vector2 velocity);
  float AngularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);
  // Kilograms: the set mass, else from the colliders' areas and densities
  // (none without a collider: such a body neither falls nor answers forces).
  float Mass() const;
  // Fixes the mass whatever colliders join or leave; they still place the
  // centre of mass and give the turning inertia (in proportion to the mass).
  // A body with a set mass and no collider falls, takes impulses and touches
  // nothing. Not above zero or not finite: logged and ignored.
  void SetMass(float mass);
  // Where the centre of mass stands for the object's current transform (world
  // units); the object's position while the body is out of the world.
  Vector2 WorldCenterOfMass() const;

  // At the centre of mass.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  // Torque in newton-metres (an impulse in newton-metre-seconds).
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  ~Rigidbody2D() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsWorld;
  friend class Collider2D;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1;
  std::optional<float> mass_;  // none: from the colliders
  detail::BodyLink link_;
};

}  // namespace engine
