/*
 * Runs the life cycle and hierarchy of game objects, components and transforms over the lists kept
 * in the World singleton. Destroy marks an object and queues it rather than freeing it, so the
 * searches here skip destroyed entries. Activation depends on the whole parent chain, which is why
 * SetActive, SetParent and Attach compare states before handing over to World to run hooks.
 * Structural changes bump hierarchyChanges, which callers can read to notice that something moved.
 * Transforms store local values only and derive world values by walking up the parents.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

using detail::World;

// ---- Object ------------------------------------------------------------------

Object::Object(std::string name)
    : name_(std::move(name)),
      instanceId_(++World::Get().nextInstanceId) {}

Object::~Object() { MarkDead(); }

void Object::Destroy(Object* object, float delaySeconds) {
  if (!object || object->IsDestroyed()) return;
  World& w = World::Get();
  if (delaySeconds > 0) {
    const double due = Time::time() + delaySeconds;
    // Keeps the list sorted by due time. upper_bound places a new entry after those with the same
    // due time, so they stay in call order: adding 5 to 3, 5, 8 gives 3, 5, 5, 8 with the new one
    // third.
    auto at = std::upper_bound(w.delayed.begin(), w.delayed.end(), due,
                               [](double d, const detail::World::Delayed& e) { return d < e.due; });
    w.delayed.insert(at, {Ref<Object>(object), due, ++w.delayedCalls});
    return;
  }
  ++w.hierarchyChanges;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    w.MarkDestroyed(*go);
  } else {
    // The unchecked cast relies on an Object being either a GameObject or a Component; another
    // direct subclass would break it.
    auto* c = static_cast<Component*>(object);
    if (detail::ComponentAs<Transform>(c)) {
      Log::Error("Can't destroy Transform component of '" + c->GetName() +
                 "'. If you want to destroy the game object, please call 'Destroy' on the game object instead.");
      return;
    }
    // Marked before its coroutines are stopped, so code that runs while they unwind already sees a
    // destroyed component and StartCoroutine refuses new ones.
    c->MarkDead();
    if (auto* b = detail::ComponentAs<Behaviour>(c)) b->StopAllCoroutines();
  }
  w.pendingDestroy.push_back(object);
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!object || object->IsDestroyed()) return;
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go) go = &static_cast<Component*>(object)->GetGameObject();
  // The whole tree moves, not just the given object, because a child shares the scene of its root.
  Transform* root = go->GetTransform().Root();
  World& w = World::Get();
  // The scene that holds these objects is created on first use.
  if (!w.FindScene(detail::DontDestroyOnLoadScene))
    w.scenes.push_back({detail::DontDestroyOnLoadScene, "DontDestroyOnLoad", -1, true});
  w.SetSceneRecursive(root->GetGameObject(), detail::DontDestroyOnLoadScene);
}

// ---- Component ---------------------------------------------------------------

const std::string& Component::GetName() const { return gameObject_->GetName(); }
void Component::SetName(std::string name) { gameObject_->SetName(std::move(name)); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

// ---- Behaviour ---------------------------------------------------------------

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
  // enabled_ is the wish, running_ is whether the component is between OnEnable and OnDisable. On
  // an object that is inactive or a component not yet awoken, only the wish changes here.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  ++World::Get().hierarchyChanges;
  if (IsDestroyed() || !awoken_ || !gameObject_->ActiveInHierarchy()) return;
  if (enabled && !running_) {
    // Set before the hook, so an OnEnable that disables its own component is seen as running and
    // gets its OnDisable.
    running_ = true;
    World::CallHook<&Component::OnEnable>(*this);
  } else if (!enabled && running_) {
    running_ = false;
    World::CallHook<&Component::OnDisable>(*this);
  }
}

// Reads running_ rather than enabled_, so it is already true inside OnEnable and already false
// inside OnDisable when SetEnabled calls them.
bool Behaviour::IsActiveAndEnabled() const { return running_ && !IsDestroyed(); }

Coroutine Behaviour::StartCoroutine(Task<> routine) {
  if (IsDestroyed() || !gameObject_->ActiveInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the the game object '" + GetName() + "' is inactive!");
    Stop(std::move(routine));
    return {};
  }
  // Finished routines are dropped on each start, which keeps the list from growing with every
  // coroutine ever run.
  std::erase_if(routines_, [](const auto& r) { return r.second.IsCompleted(); });
  // A routine that is already complete leaves nothing to stop, so it gets an empty handle.
  if (routine.IsCompleted()) return {};
  uint64_t id = ++nextRoutine_;
  routines_.emplace_back(id, std::move(routine));
  return {id};
}

void Behaviour::StopCoroutine(Coroutine routine) {
  for (auto it = routines_.begin(); it != routines_.end(); ++it)
    if (it->first == routine.id) {
      // Taken out of the list before it is stopped: stopping may run code that starts or stops
      // other routines, which would invalidate the iterator.
      Task<> task = std::move(it->second);
      routines_.erase(it);
      Stop(std::move(task));
      return;
    }
}

void Behaviour::StopAllCoroutines() {
  // The list is emptied first, so routines started while the old ones stop go into a fresh list
  // and survive this call.
  auto routines = std::move(routines_);
  routines_.clear();
  for (auto& r : routines) Stop(std::move(r.second));
}

// Not const, because it prunes finished routines before counting.
size_t Behaviour::RunningCoroutineCount() {
  std::erase_if(routines_, [](const auto& r) { return r.second.IsCompleted(); });
  return routines_.size();
}

// ---- GameObject --------------------------------------------------------------

GameObject::GameObject(std::string name) : Object(std::move(name)) {}
// Components are destroyed in reverse order of attachment, so a later one can still use an earlier
// one.
GameObject::~GameObject() {
  // Components go first, the transform (which they may use) last.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return detail::NewGameObject(std::move(name), parent, std::make_unique<Transform>());
}

// Takes ownership, then registers raw pointers in World's lists. The first component attached must
// be the Transform, since the cast below is unchecked. A bit set in defaultHooks keeps the
// component out of the matching per-frame list, so it costs nothing there.
Component* GameObject::Attach(std::unique_ptr<Component> component, uint8_t defaultHooks) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->transform_ = transform_ ? transform_ : static_cast<Transform*>(c);  // the first is the transform
  components_.push_back(std::move(component));
  World& w = World::Get();
  ++w.hierarchyChanges;
  // transform_ isn't assigned in this method, so null here means that the component just attached
  // is the transform.
  if (!transform_) return c;  // the transform itself: it has no hooks to run
  w.Enlist(*c);
  w.components.push_back(c);
  if ((defaultHooks & Component::kNoFrameHooks) != Component::kNoFrameHooks) w.unstarted.push_back(c);
  if (!(defaultHooks & Component::kNoUpdate)) w.updating.push_back(c);
  if (!(defaultHooks & Component::kNoLateUpdate)) w.lateUpdating.push_back(c);
  if (!(defaultHooks & Component::kNoFixedUpdate)) w.fixedUpdating.push_back(c);
  // While a build is in progress the activation is deferred for the whole object; otherwise the
  // component is activated at once if its object is active.
  if (w.buildDepth > 0) {
    w.DeferActivation(*this);
  } else if (ActiveInHierarchy()) {
    w.ActivateComponent(*c);
  }
  return c;
}

uint64_t GameObject::HierarchyChanges() { return World::Get().hierarchyChanges; }

// One inactive ancestor is enough for false. The answer is not cached, so each call costs a walk
// up to the root.
bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* go = this; go; go = go->transform_->parent_ ? &go->transform_->parent_->GetGameObject() : nullptr)
    if (!go->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || IsDestroyed()) return;
  bool parentActive = !transform_->parent_ || transform_->parent_->GetGameObject().ActiveInHierarchy();
  // Changed before Activate or Deactivate, so code run by them sees the new state through
  // ActiveInHierarchy.
  activeSelf_ = active;
  ++World::Get().hierarchyChanges;
  // Under an inactive parent the effective state doesn't change, so only the flag is stored and no
  // hooks run.
  if (!parentActive) return;
  if (active) World::Get().Activate(*this);
  else World::Get().Deactivate(*this);
}

// A linear scan of all objects that returns the first live, active match in list order, or null;
// keep the result rather than searching every frame.
GameObject* GameObject::Find(const std::string& name) {
  for (GameObject* go : World::Get().objects)
    if (!go->IsDestroyed() && go->ActiveInHierarchy() && go->GetName() == name) return go;
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (GameObject* go : World::Get().objects)
    if (!go->IsDestroyed() && go->ActiveInHierarchy() && go->tag_ == tag) return go;
  return nullptr;
}

// ---- Transform ---------------------------------------------------------------

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make Root, ActiveInHierarchy and the other upward walks loop forever.
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Error("Cannot set the parent of '" + GetName() + "' to itself or one of its children.");
    return;
  }
  GameObject& go = GetGameObject();
  bool wasActive = go.ActiveInHierarchy();
  // Read before the link changes, because all three are computed through the old parent.
  Vector3 position = Position(), euler = EulerAngles(), scale = LossyScale();
  Transform* old = parent_;
  if (old) std::erase(old->children_, this);
  parent_ = parent;
  Changed();
  World& w = World::Get();
  ++w.hierarchyChanges;
  if (parent) {
    parent->children_.push_back(this);
    // A child takes the scene of its parent. A new root keeps its scene if that still exists, and
    // otherwise moves to the one for new roots.
    w.SetSceneRecursive(go, parent->GetGameObject().scene_);
  } else if (!w.FindScene(go.scene_)) {
    w.SetSceneRecursive(go, w.SceneForNewRoot());
  }
  // Converts the saved world values into local ones under the new parent. Without this the local
  // values stay and the object shifts with its parent.
  if (worldPositionStays) {
    SetPosition(position);
    SetEulerAngles(euler);
    Vector3 parentScale = parent ? parent->LossyScale() : Vector3::one();
    // World scale 2 under a parent scale of 4 gives local 0.5. A parent scale of 0 can't be
    // divided out, so the world value is kept as it is.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)};
    Changed();
  }
  OnParentSet();
  for (auto& c : go.components_) c->OnTransformParentChanged();
  if (old)
    for (auto& c : old->GetGameObject().components_) c->OnTransformChildrenChanged();
  if (parent)
    for (auto& c : parent->GetGameObject().components_) c->OnTransformChildrenChanged();
  // Reparenting can flip the effective state without touching activeSelf_, for example when an
  // active object goes under an inactive parent.
  bool isActive = go.ActiveInHierarchy();
  if (isActive && !wasActive) w.Activate(go);
  if (!isActive && wasActive) w.Deactivate(go);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int32_t index) const {
  if (index < 0 || index >= ChildCount()) throw ArgumentOutOfRange("Transform child out of bounds");
  return children_[static_cast<size_t>(index)];
}

int32_t Transform::GetSiblingIndex() const {
  if (!parent_) {
    int32_t index = 0;
    // Roots have no sibling list, so the index is the number of roots of the same scene that come
    // earlier in World's object list.
    for (GameObject* go : World::Get().objects) {
      if (&go->GetTransform() == this) return index;
      if (!go->GetTransform().parent_ && go->GetScene() == GetGameObject().GetScene()) ++index;
    }
    return 0;
  }
  auto& siblings = parent_->children_;
  return static_cast<int32_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int32_t index) {
  if (!parent_) return;  // root order is creation order
  auto& siblings = parent_->children_;
  std::erase(siblings, const_cast<Transform*>(this));
  // The index counts positions after removal: in A, B, C, moving A to 2 leaves B, C and then gives
  // B, C, A. Values out of range go to the nearest end.
  index = std::clamp<int32_t>(index, 0, static_cast<int32_t>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  ++World::Get().hierarchyChanges;
  for (auto& c : parent_->GetGameObject().components_) c->OnTransformChildrenChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int32_t>(parent_->children_.size()));
}

// A transform counts as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

// Each part between slashes names a direct child of the previous match; deeper descendants are not
// searched. Inactive children are found too, unlike in GameObject::Find. A part without a match
// sets at to null, which ends the loop and is the result.
Transform* Transform::Find(const std::string& path) const {
  const Transform* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t end = path.find('/', start);
    std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const Transform* next = nullptr;
    for (Transform* child : at->children_)
      if (!child->IsDestroyed() && child->GetName() == name) {
        next = child;
        break;
      }
    at = next;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return const_cast<Transform*>(at);
}

namespace {

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

// Euler angles turn about z, then x, then y. Points and positions turn about
// z alone, as the board and the battle are laid out; directions and world
// angles follow the whole turn. Every transform whose turns
// are all about z keeps exactly this arithmetic, so 2D results never change.
Vector3 RotateZ(Vector3 p, float degrees) {
  // Positive angles turn counter-clockwise with y up: (1, 0) turned by 90 becomes about (0, 1). z
  // passes through unchanged.
  if (degrees == 0) return p;
  double r = degrees * kDegreesToRadians;
  double c = std::cos(r), s = std::sin(r);
  return {static_cast<float>(p.x * c - p.y * s), static_cast<float>(p.x * s + p.y * c), p.z};
}

// An exact test: an x or y of 360 counts as a turn even though it has no effect.
bool TurnsAboutZOnly(Vector3 euler) { return euler.x == 0 && euler.y == 0; }

// A rotation matrix (rows), in double precision.
struct Rotation {
  double m[3][3];

  // Euler angles in degrees, turned about z, then x, then y: Ry * Rx * Rz.
  static Rotation FromEuler(Vector3 degrees) {
    const double x = degrees.x * kDegreesToRadians, y = degrees.y * kDegreesToRadians,
                 z = degrees.z * kDegreesToRadians;
    const double cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y), cz = std::cos(z),
                 sz = std::sin(z);
    return {{{cy * cz + sy * sx * sz, sy * sx * cz - cy * sz, sy * cx},
             {cx * sz, cx * cz, -sx},
             {cy * sx * sz - sy * cz, sy * sz + cy * sx * cz, cy * cx}}};
  }
  // The angles of the same order, each in [0, 360); at x = ±90 the turn about z is 0.
  Vector3 ToEuler() const {
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    const double sx = std::clamp(-m[1][2], -1.0, 1.0);
    const double x = std::asin(sx);
    double y, z;
    // asin gives x in -90..90 only, so other turns come back as an equal triple: (120, 0, 0) reads
    // as (60, 180, 180).
    if (std::abs(sx) < 1 - 1e-9) {
      y = std::atan2(m[0][2], m[2][2]);
      z = std::atan2(m[1][0], m[1][1]);
    } else {
      // Looking straight up or down, y and z turn about the same axis and only their combination
      // is known, so y takes it all: (90, 50, 20) reads as (90, 30, 0).
      y = std::atan2(-m[2][0], m[0][0]);
      z = 0;
    }
    // Rounding leaves a turn of none a hair off 0, which would read as 360.
    auto degrees = [](double radians) {
      double d = std::fmod(radians / kDegreesToRadians, 360.0);
      if (std::abs(d) < 1e-9) return 0.0f;
      if (d < 0) d += 360.0;
      const auto f = static_cast<float>(d);
      // A double just below 360 can round up to 360 as a float, which would leave the half-open
      // range.
      return f >= 360.0f ? 0.0f : f;
    };
    return {degrees(x), degrees(y), degrees(z)};
  }
  // The right operand is applied first, so a parent goes on the left of its child.
  Rotation operator*(const Rotation& o) const {
    Rotation r{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
  }
  // The transpose is the inverse only because these matrices are pure rotations; with scale in
  // them it would not be.
  Rotation Inverse() const {
    Rotation r{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
    return r;
  }
  // Equal but for rounding.
  bool SameAs(const Rotation& o) const {
    // Compares matrices rather than angles, as different triples can describe the same turn.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        if (std::abs(m[i][j] - o.m[i][j]) > 1e-6) return false;
    return true;
  }
  Vector3 Apply(Vector3 v) const {
    return {static_cast<float>(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z),
            static_cast<float>(m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z),
            static_cast<float>(m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z)};
  }
};

bool ChainTurnsAboutZOnly(const Transform* t) {
  for (; t; t = t->Parent())
    if (!TurnsAboutZOnly(t->LocalEulerAngles())) return false;
  return true;
}

// The world angles of a hierarchy that turns about z alone: the sum of the local ones.
Vector3 SummedEulerAngles(const Transform& t) {
  return t.Parent() ? SummedEulerAngles(*t.Parent()) + t.LocalEulerAngles() : t.LocalEulerAngles();
}

Rotation WorldRotation(const Transform& t) {
  const Rotation local = Rotation::FromEuler(t.LocalEulerAngles());
  return t.Parent() ? WorldRotation(*t.Parent()) * local : local;
}

}  // namespace

Vector3 Transform::LocalToParent(Vector3 p) const {
  // Scale, then turn, then move. With position (10, 0), scale 2 and z = 90, the point (1, 0)
  // becomes (2, 0), (0, 2) and finally (10, 2).
  return localPosition_ + RotateZ(Vector3::Scale(p, localScale_), localEuler_.z);
}

Vector3 Transform::ParentToLocal(Vector3 p) const {
  Vector3 q = RotateZ(p - localPosition_, -localEuler_.z);
  // A scale of 0 flattens the axis and can't be undone, so that coordinate becomes 0.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(q.x, localScale_.x), div(q.y, localScale_.y), div(q.z, localScale_.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = LocalToParent(local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // The outermost parent is undone first, the reverse of TransformPoint.
  return ParentToLocal(parent_ ? parent_->InverseTransformPoint(world) : world);
}

// Only turns are applied, neither position nor scale, so the length is kept but for rounding.
Vector3 Transform::TransformDirection(Vector3 local) const {
  if (ChainTurnsAboutZOnly(this)) return RotateZ(local, SummedEulerAngles(*this).z);
  return WorldRotation(*this).Apply(local);
}

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

// The world angles are the sum of the local ones wherever that sum is the
// composed turn (every turn about z, a mirroring half turn about y above turns
// about z...), so those keep their exact values; only where the sum is not the
// turn are the angles read back from the composition.
Vector3 Transform::EulerAngles() const {
  if (!parent_) return localEuler_;
  const Vector3 summed = SummedEulerAngles(*this);
  if (ChainTurnsAboutZOnly(this)) return summed;
  const Rotation world = WorldRotation(*this);
  // A parent at y = 180 with a child at z = 30 matches its sum (0, 180, 30). With the two swapped,
  // the sum is the same but the real turn is (0, 180, 330), so it is read back from the matrix.
  return Rotation::FromEuler(summed).SameAs(world) ? summed : world.ToEuler();
}

void Transform::SetEulerAngles(Vector3 world) {
  if (!parent_) return SetLocalEulerAngles(world);
  // Under turns about z alone subtraction is enough: a parent at 30 and a wanted 90 give 60.
  const Vector3 subtracted = world - SummedEulerAngles(*parent_);
  if (TurnsAboutZOnly(world) && ChainTurnsAboutZOnly(parent_)) return SetLocalEulerAngles(subtracted);
  const Rotation parent = WorldRotation(*parent_), wanted = Rotation::FromEuler(world);
  // Solves parent * local = wanted. The plain difference is preferred when it yields the same
  // turn, because it avoids the rounding of a trip through the matrix.
  SetLocalEulerAngles((parent * Rotation::FromEuler(subtracted)).SameAs(wanted) ? subtracted
                                                                                 : (parent.Inverse() * wanted).ToEuler());
}

// Multiplies scales axis by axis and ignores turns, so under a turned parent with uneven scale it
// is only approximate.
Vector3 Transform::LossyScale() const {
  return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

// ---- Scene -------------------------------------------------------------------

const std::string& Scene::Name() const {
  // A static empty name keeps the returned reference valid when the handle no longer finds a
  // scene.
  static const std::string none;
  auto* s = World::Get().FindScene(handle);
  return s ? s->name : none;
}
int32_t Scene::BuildIndex() const {
  auto* s = World::Get().FindScene(handle);
  // A handle without a scene gives -1, as does a scene registered with that index.
  return s ? s->buildIndex : -1;
}
bool Scene::IsLoaded() const {
  auto* s = World::Get().FindScene(handle);
  return s && s->loaded;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  // Inactive roots are included; only destroyed ones are left out.
  for (GameObject* go : World::Get().objects)
    if (!go->IsDestroyed() && go->GetScene().handle == handle && !go->GetTransform().Parent()) roots.push_back(go);
  return roots;
}

}  // namespace engine
