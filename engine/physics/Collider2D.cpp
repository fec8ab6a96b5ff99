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

detail::ShapeDesc CircleCollider2D::Describe(Vector3 scale) const {
  float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
  return {.circle = true, .center = {offset.x * scale.x, offset.y * scale.y}, .radius = radius * s};
}

detail::ShapeDesc BoxCollider2D::Describe(Vector3 scale) const {
  return {.center = {offset.x * scale.x, offset.y * scale.y},
          .halfExtents = {std::fabs(size.x * scale.x) / 2, std::fabs(size.y * scale.y) / 2}};
}

}  // namespace engine
