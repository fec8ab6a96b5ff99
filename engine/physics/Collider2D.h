#pragma once
// 2D colliders: the shapes the physics world collides and queries. A collider
// joins the rigid body on its own game object; without one it stands as a
// static body that follows its transform. Shapes scale with the transform's
// world scale (absolute values) and are rebuilt when the scale, offset or size
// changes. The game object's layer is the collider's layer.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
namespace detail {
class PhysicsWorld;

// The shape as the solver is given it: scaled, in the body's local frame.
struct ShapeDesc {
  bool circle = false;
  Vector2 center;
  Vector2 halfExtents;  // box
  float radius = 0;     // circle
  bool operator==(const ShapeDesc&) const = default;
};

// A body and the transform pose it was last brought to, so that only a
// transform moved since is pushed to the solver.
struct BodyLink {
  b2Body* body = nullptr;
  Vector2 position;
  float angle = 0;  // degrees about z
};
}  // namespace detail

class Collider2D : public Behaviour {
 public:
  // In the object's own frame, scaled and turned with it.
  Vector2 Offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  float density = 1;  // mass per unit area, for the attached rigid body's mass
  // The layers this collider touches in the simulation (queries take their own mask).
  int32_t contactMask = Physics2D::AllLayers;

  // The enabled rigid body this collider moves with, or null.
  Rigidbody2D* AttachedRigidbody() const;
  bool OverlapPoint(Vector2 point) const;

 protected:
  Collider2D() = default;
  ~Collider2D() override;
  void OnEnable() override;
  void OnDisable() override;
  virtual detail::ShapeDesc Describe(Vector3 scale) const = 0;
  // Tells the physics world a shape field changed, so the next query rebuilds it.
  void Reshaped();
  Vector2 offset_;

 private:
  friend class detail::PhysicsWorld;
  b2Fixture* fixture_ = nullptr;
  detail::ShapeDesc built_;
  detail::BodyLink own_;  // the static body of a collider without a rigid body
};

class CircleCollider2D final : public Collider2D {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  detail::ShapeDesc Describe(Vector3 scale) const override;

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D final : public Collider2D {
 public:
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size);

 protected:
  detail::ShapeDesc Describe(Vector3 scale) const override;

 private:
  Vector2 size_ = Vector2::one();
};

}  // namespace engine
