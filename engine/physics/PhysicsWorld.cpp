#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/loop/Player.h"
#include "engine/physics/Collision2D.h"
#include "engine/time/Time.h"

namespace engine::detail {
namespace {

// Box2D's recommended iteration counts: enough for stacked bodies to settle.
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;

// Left to the process at exit (never freed by static destruction), so objects
// freed late do not find a destroyed world; an engine reset replaces it.
PhysicsWorld*& Instance() {
  static PhysicsWorld* world = nullptr;
  static bool installed = [] {
    Player::AddStepHook(FrameStep::FixedStep, [] { PhysicsWorld::Get().Step(Time::fixedDeltaTime()); });
    AddResetHook([] {
      delete world;
      world = nullptr;
    });
    return true;
  }();
  (void)installed;
  return world;
}

// Tells the enabled listeners on `self`'s object about its contact with `other`.
void Notify(const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
  if (!self || !other || !self->GetGameObject().ActiveInHierarchy()) return;
  const Collision2D collision{other.Get(), self.Get(), other->AttachedRigidbody()};
  // Indexed: a listener may add components to its object.
  const auto& components = self->GetGameObject().Components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i].get();
    if (component->IsDestroyed() || !component->Enabled()) continue;
    if (auto* listener = dynamic_cast<ICollisionListener2D*>(component)) listener->OnCollisionStay2D(collision);
  }
}

uint32_t LayerBit(int32_t layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

b2BodyType ToSolver(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// The transform's place in the plane: its position, and its rotation about z in `degrees`.
Vector2 Pose(const Transform& transform, float& degrees) {
  degrees = transform.EulerAngles().z;
  return transform.Position();
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  PhysicsWorld*& world = Instance();
  if (!world) world = new PhysicsWorld();
  return *world;
}

PhysicsWorld* PhysicsWorld::Find() { return Instance(); }

// Gravity of Earth, downwards in world units per second squared.
PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0.0f, -9.81f)) { world_.SetContactFilter(&filter_); }

// Deleted only by an engine reset, after every object was freed: no component
// is left holding one of its bodies.
PhysicsWorld::~PhysicsWorld() = default;

Collider2D& PhysicsWorld::ColliderOf(const b2Fixture& fixture) {
  return *reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

bool PhysicsWorld::LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const Collider2D& ca = ColliderOf(*a);
  const Collider2D& cb = ColliderOf(*b);
  return (static_cast<uint32_t>(ca.contactMask) & LayerBit(cb.GetGameObject().Layer())) &&
         (static_cast<uint32_t>(cb.contactMask) & LayerBit(ca.GetGameObject().Layer()));
}

b2Body* PhysicsWorld::CreateBody(Transform& transform, b2BodyType type, BodyLink& link) {
  b2BodyDef def;
  def.type = type;
  link.position = Pose(transform, link.angle);
  def.position.Set(link.position.x, link.position.y);
  def.angle = link.angle * Mathf::Deg2Rad;
  link.body = world_.CreateBody(&def);
  return link.body;
}

void PhysicsWorld::DestroyBody(BodyLink& link) {
  if (link.body) world_.DestroyBody(link.body);
  link.body = nullptr;
}

void PhysicsWorld::Add(Rigidbody2D& body) {
  CreateBody(body.GetTransform(), ToSolver(body.bodyType_), body.link_)->GetUserData().pointer =
      reinterpret_cast<uintptr_t>(&body);
  Configure(body);
  bodies_.push_back(&body);
  attachmentsDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
  if (!body.link_.body) return;
  // The solver frees the body's fixtures with it: the colliders must forget them first.
  for (Collider2D* c : colliders_)
    if (c->fixture_ && c->fixture_->GetBody() == body.link_.body) c->fixture_ = nullptr;
  DestroyBody(body.link_);
  std::erase(bodies_, &body);
  attachmentsDirty_ = true;
}

void PhysicsWorld::Configure(Rigidbody2D& body) {
  if (!body.link_.body) return;
  body.link_.body->SetType(ToSolver(body.bodyType_));
  body.link_.body->SetGravityScale(body.gravityScale_);
  KeepSetMass(*body.link_.body);
  body.link_.body->SetAwake(true);
}

void PhysicsWorld::KeepSetMass(b2Body& solved) {
  const auto* body = reinterpret_cast<const Rigidbody2D*>(solved.GetUserData().pointer);
  if (!body || !body->mass_ || solved.GetType() != b2_dynamicBody) return;
  solved.ResetMassData();  // the fixtures' own figures, for the centre and the inertia
  b2MassData data;
  solved.GetMassData(&data);
  if (data.mass > 0) {
    data.I *= *body->mass_ / data.mass;
  } else {  // no shape with an area: the centre at the origin, turned only by a set angular velocity
    data.center.SetZero();
    data.I = 0;
  }
  data.mass = *body->mass_;
  solved.SetMassData(&data);
}

void PhysicsWorld::Add(Collider2D& collider) {
  colliders_.push_back(&collider);
  attachmentsDirty_ = true;
}

void PhysicsWorld::Remove(Collider2D& collider) {
  auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
  if (it == colliders_.end()) return;
  colliders_.erase(it);
  DetachFixture(collider);
  DestroyBody(collider.own_);
}

void PhysicsWorld::DetachFixture(Collider2D& collider) {
  if (!collider.fixture_) return;
  b2Body& owner = *collider.fixture_->GetBody();
  owner.DestroyFixture(collider.fixture_);
  collider.fixture_ = nullptr;
  KeepSetMass(owner);
}

void PhysicsWorld::SyncCollider(Collider2D& collider) {
  Transform& transform = collider.GetTransform();
  b2Body* target = nullptr;
  if (attachmentsDirty_ || !collider.fixture_) {
    Rigidbody2D* rb = collider.AttachedRigidbody();
    b2Body* wanted = rb ? rb->link_.body : nullptr;
    if (wanted && collider.own_.body) {
      // The solver frees the fixture with its body.
      if (collider.fixture_ && collider.fixture_->GetBody() == collider.own_.body) collider.fixture_ = nullptr;
      DestroyBody(collider.own_);
    }
    if (!wanted) wanted = collider.own_.body ? collider.own_.body
                                             : CreateBody(transform, b2_staticBody, collider.own_);
    if (collider.fixture_ && collider.fixture_->GetBody() != wanted) DetachFixture(collider);
    target = wanted;
  } else {
    target = collider.fixture_->GetBody();
  }
  ShapeDesc desc = collider.Describe(transform.LossyScale());
  if (collider.fixture_ && desc != collider.built_) DetachFixture(collider);
  if (collider.fixture_) return;
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef def;
  if (desc.circle) {
    circle.m_p.Set(desc.center.x, desc.center.y);
    circle.m_radius = desc.radius;
    def.shape = &circle;
  } else {
    // A box of no area has no mass and breaks the solver: keep it at least a slop wide.
    box.SetAsBox(std::max(desc.halfExtents.x, b2_linearSlop), std::max(desc.halfExtents.y, b2_linearSlop), b2Vec2(desc.center.x, desc.center.y), 0.0f);
    def.shape = &box;
  }
  def.density = collider.density;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  collider.fixture_ = target->CreateFixture(&def);
  collider.built_ = desc;
  KeepSetMass(*target);
}

void PhysicsWorld::PushPose(Transform& transform, BodyLink& link) {
  float angle;
  Vector2 position = Pose(transform, angle);
  if (position == link.position && angle == link.angle) return;
  link.position = position;
  link.angle = angle;
  link.body->SetTransform(b2Vec2(position.x, position.y), angle * Mathf::Deg2Rad);
  link.body->SetAwake(true);
}

void PhysicsWorld::Sync() {
  if (!attachmentsDirty_ && !reshaped_ && syncedAt_ == Transform::Changes()) return;
  for (Rigidbody2D* body : bodies_) PushPose(body->GetTransform(), body->link_);
  for (Collider2D* collider : colliders_) {
    SyncCollider(*collider);
    if (collider->own_.body) PushPose(collider->GetTransform(), collider->own_);
  }
  attachmentsDirty_ = false;
  reshaped_ = false;
  syncedAt_ = Transform::Changes();
}

void PhysicsWorld::Step(float seconds) {
  Sync();
  world_.Step(seconds, kVelocityIterations, kPositionIterations);
  for (Rigidbody2D* body : bodies_) {
    b2Body& solved = *body->link_.body;
    if (solved.GetType() == b2_staticBody) continue;
    Transform& transform = body->GetTransform();
    Vector3 euler = transform.EulerAngles();
    transform.SetPosition({solved.GetPosition().x, solved.GetPosition().y, transform.Position().z});
    transform.SetEulerAngles({euler.x, euler.y, solved.GetAngle() * Mathf::Rad2Deg});
    // Read back what the transform holds, so rounding through a parent is not taken for a move.
    body->link_.position = Pose(transform, body->link_.angle);
  }
  ReportContacts();
}

void PhysicsWorld::ReportContacts() {
  // Gathered before any listener runs: destroying or disabling a collider
  // frees its contacts, which would break a walk of the solver's list.
  touches_.clear();
  for (b2Contact* contact = world_.GetContactList(); contact; contact = contact->GetNext())
    if (contact->IsTouching() && contact->IsEnabled())
      touches_.push_back({&ColliderOf(*contact->GetFixtureA()), &ColliderOf(*contact->GetFixtureB())});
  for (const Touch& touch : touches_) {
    Notify(touch.a, touch.b);
    Notify(touch.b, touch.a);
  }
  touches_.clear();
}

}  // namespace engine::detail
