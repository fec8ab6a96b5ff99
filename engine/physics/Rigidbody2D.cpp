/*
 * Carries a rigid body's settings, velocities and forces to its body in the solver, which exists
 * only while the component is enabled. Type, gravity scale and mass are kept in fields and survive
 * a disable; velocities live in the solver's body and are lost with it. Calls that depend on mass
 * or its centre sync first, because that is when colliders join the body.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
  if (auto* world = detail::PhysicsWorld::Find()) world->Remove(*this);
}

void Rigidbody2D::OnEnable() { detail::PhysicsWorld::Get().Add(*this); }

void Rigidbody2D::OnDisable() {
  if (auto* world = detail::PhysicsWorld::Find()) world->Remove(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  // Does nothing while the body is out of the world; the stored value is applied when it is added.
  detail::PhysicsWorld::Get().Configure(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  detail::PhysicsWorld::Get().Configure(*this);
}

Vector2 Rigidbody2D::Velocity() const {
  if (!link_.body) return {};
  b2Vec2 v = link_.body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (link_.body) link_.body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::AngularVelocity() const {
  return link_.body ? link_.body->GetAngularVelocity() * Mathf::Rad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (link_.body) link_.body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

float Rigidbody2D::Mass() const {
  if (mass_) return *mass_;
  // Colliders join the body when the world next syncs.
  detail::PhysicsWorld::Get().Sync();
  return link_.body ? link_.body->GetMass() : 0.0f;
}

void Rigidbody2D::SetMass(float mass) {
  // The negated comparison also rejects NaN, and isfinite rejects infinity.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Error("A rigid body's mass must be a finite number above 0, not " + std::to_string(mass) +
               "; the mass stays as it was.");
    return;
  }
  mass_ = mass;
  detail::PhysicsWorld::Get().Configure(*this);
}

Vector2 Rigidbody2D::WorldCenterOfMass() const {
  detail::PhysicsWorld::Get().Sync();
  const Transform& transform = GetTransform();
  const Vector3 at = transform.Position();
  if (!link_.body) return {at.x, at.y};
  // From the transform, not the body: code may have moved the object since the last step.
  const b2Vec2 local = link_.body->GetLocalCenter();
  // Turns the local centre by the object's angle, then adds its position: centre (2, 0) on an
  // object at (10, 5) turned 90 degrees gives (10, 7).
  const float angle = transform.EulerAngles().z * Mathf::Deg2Rad;
  const float c = std::cos(angle), s = std::sin(angle);
  return {at.x + c * local.x - s * local.y, at.y + s * local.x + c * local.y};
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!link_.body) return;
  // Without this, an impulse right after adding a collider would be divided by the old mass. An
  // impulse of 6 on a mass of 2 adds 3 units per second at once.
  detail::PhysicsWorld::Get().Sync();
  b2Vec2 f(force.x, force.y);
  if (mode == ForceMode2D::Impulse) link_.body->ApplyLinearImpulseToCenter(f, true);
  else link_.body->ApplyForceToCenter(f, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!link_.body) return;
  detail::PhysicsWorld::Get().Sync();
  if (mode == ForceMode2D::Impulse) link_.body->ApplyAngularImpulse(torque, true);
  else link_.body->ApplyTorque(torque, true);
}

}  // namespace engine
