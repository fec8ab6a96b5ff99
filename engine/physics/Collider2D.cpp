/*
 * Joins colliders to the physics world while they are enabled, and turns their fields into the
 * scaled shape their fixtures are built from. The setters only store a value and flag the world,
 * so the old fixture stays until the next Sync. OverlapPoint runs that Sync itself, and answers
 * false when the collider has no fixture.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider2D::~Collider2D() {
  if (auto* world = detail::PhysicsWorld::Find()) world->Remove(*this);
}

void Collider2D::OnEnable() { detail::PhysicsWorld::Get().Add(*this); }

void Collider2D::OnDisable() {
  if (auto* world = detail::PhysicsWorld::Find()) world->Remove(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  Rigidbody2D* body = GetComponent<Rigidbody2D>();
  return body && body->link_.body ? body : nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  detail::PhysicsWorld::Get().Sync();
  return fixture_ && fixture_->TestPoint(b2Vec2(point.x, point.y));
}

void Collider2D::Reshaped() {
  if (auto* world = detail::PhysicsWorld::Find()) world->Reshaped();
}

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  Reshaped();
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  Reshaped();
}

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  Reshaped();
}

detail::ShapeDesc CircleCollider2D::Describe(Vector3 scale) const {
  // A circle can't stretch into an ellipse, so the larger axis wins: scale (2, -3) with radius 0.5
  // gives 1.5.
  float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
  return {.circle = true, .center = {offset_.x * scale.x, offset_.y * scale.y}, .radius = radius_ * s};
}

detail::ShapeDesc BoxCollider2D::Describe(Vector3 scale) const {
  return {.center = {offset_.x * scale.x, offset_.y * scale.y},
          .halfExtents = {std::fabs(size_.x * scale.x) / 2, std::fabs(size_.y * scale.y) / 2}};
}

}  // namespace engine
