#pragma once
// The solver's side of the physics module (internal to engine/physics): owns
// the Box2D world, keeps the bodies and fixtures in step with the components,
// and steps the simulation in the frame loop's fixed step. Replaced by a fresh
// world on engine reset.
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::detail {

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();
  // The world if one exists: for components leaving it, which must not create one.
  static PhysicsWorld* Find();
  PhysicsWorld();
  ~PhysicsWorld();

  b2World& Solver() { return world_; }

  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  // The body's type, gravity or mass changed.
  void Configure(Rigidbody2D& body);

  // Attaches fixtures to the right bodies, rebuilds changed shapes and pushes
  // moved transforms to their bodies. Free while nothing changed since the
  // last sync: queries call it every time.
  void Sync();
  // A collider's shape fields changed.
  void Reshaped() { reshaped_ = true; }
  // Solves one step, writes the bodies back to their transforms, then tells
  // the listeners of every touching contact.
  void Step(float seconds);

  static Collider2D& ColliderOf(const b2Fixture& fixture);

 private:
  b2Body* CreateBody(Transform& transform, b2BodyType type, BodyLink& link);
  void DestroyBody(BodyLink& link);
  void DetachFixture(Collider2D& collider);
  // The solver works a body's mass out again from its fixtures whenever one
  // joins or leaves, or its type changes: a rigid body with a set mass takes
  // it back after each.
  static void KeepSetMass(b2Body& solved);
  void SyncCollider(Collider2D& collider);
  static void PushPose(Transform& transform, BodyLink& link);
  void ReportContacts();

  struct Touch {
    Ref<Collider2D> a, b;
  };

  class LayerFilter : public b2ContactFilter {
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  };

  b2World world_;
  LayerFilter filter_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Touch> touches_;  // kept to reuse its storage between steps
  bool attachmentsDirty_ = false;
  bool reshaped_ = false;
  uint64_t syncedAt_ = UINT64_MAX;  // Transform::Changes() at the last sync
};

}  // namespace engine::detail
