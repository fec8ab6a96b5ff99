#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace detail {

World& World::Get() {
  static World world;
  return world;
}

SceneData* World::FindScene(int32_t handle) {
  for (auto& s : scenes)
    if (s.handle == handle) return &s;
  return nullptr;
}

int32_t World::CreateScene(std::string name, int32_t buildIndex) {
  int32_t handle = ++nextSceneHandle;
  scenes.push_back({handle, std::move(name), buildIndex, false});
  return handle;
}

int32_t World::SceneForNewRoot() {
  if (buildingScene) return buildingScene;
  if (!FindScene(activeScene)) {
    activeScene = CreateScene("Untitled", -1);
    FindScene(activeScene)->loaded = true;
  }
  return activeScene;
}

void World::ActivateComponent(Component& c) {
  if (c.IsDestroyed()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    CallHook<&Component::Awake>(c);
  }
  if (!c.IsDestroyed() && c.Enabled() && !c.running_ && c.gameObject_->ActiveInHierarchy()) {
    c.running_ = true;
    CallHook<&Component::OnEnable>(c);
  }
}

void World::Activate(GameObject& root) {
  if (buildDepth > 0) {
    pendingActivation.emplace_back(&root);
    return;
  }
  if (root.IsDestroyed() || !root.ActiveInHierarchy()) return;
  // Components may add components or children while waking: walk by index.
  for (size_t i = 0; i < root.components_.size(); ++i) ActivateComponent(*root.components_[i]);
  auto children = root.transform_->Children();
  for (Transform* child : children)
    if (child->GetGameObject().ActiveSelf()) Activate(child->GetGameObject());
}

void World::Deactivate(GameObject& root) {
  for (size_t i = 0; i < root.components_.size(); ++i) {
    Component& c = *root.components_[i];
    if (auto* b = dynamic_cast<Behaviour*>(&c)) b->StopAllCoroutines();
    if (c.running_) {
      c.running_ = false;
      CallHook<&Component::OnDisable>(c);
    }
  }
  auto children = root.transform_->Children();
  for (Transform* child : children) Deactivate(child->GetGameObject());
}

void World::MarkDestroyed(GameObject& go) {
  go.MarkDead();
  for (auto& c : go.components_) {
    c->MarkDead();
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->StopAllCoroutines();
  }
  for (Transform* child : go.transform_->Children())
    if (!child->GetGameObject().IsDestroyed()) MarkDestroyed(child->GetGameObject());
}

void World::SetSceneRecursive(GameObject& go, int32_t scene) {
  go.scene_ = scene;
  for (Transform* child : go.transform_->Children()) SetSceneRecursive(child->GetGameObject(), scene);
}

const std::vector<GameObject*>& AllGameObjects() { return World::Get().objects; }

GameObject* World::NewGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  World& w = *this;
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject* go = owned.get();
  go->transform_ = static_cast<Transform*>(go->Attach(std::move(transform)));
  w.owned.push_back(std::move(owned));
  w.objects.push_back(go);
  ++w.hierarchyChanges;
  if (parent && !parent->IsDestroyed()) {
    go->scene_ = parent->GetGameObject().scene_;
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
  } else {
    go->scene_ = w.SceneForNewRoot();
  }
  w.Activate(*go);
  return go;
}


void World::EndBuild() {
  World& w = *this;
  if (--w.buildDepth > 0) return;
  auto pending = std::move(w.pendingActivation);
  w.pendingActivation.clear();
  for (auto& ref : pending)
    if (GameObject* go = ref.Get(); go && go->ActiveInHierarchy())
      for (size_t i = 0; i < go->components_.size(); ++i) w.ActivateComponent(*go->components_[i]);
}

// Both walks keep their list's order and only visit what was there when they
// began: components added by a hook are appended and wait for the next frame.
void World::UpdateAll() {
  const size_t count = unstarted.size();
  const uint64_t epoch = resets;
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    Component* c = unstarted[i];
    if (c->IsDestroyed()) continue;
    if (!c->running_) {
      unstarted[kept++] = c;  // disabled: it starts once enabled
      continue;
    }
    c->started_ = true;
    CallHook<&Component::Start>(*c);
    if (resets != epoch) return;  // a hook reset the engine: the list is gone
  }
  unstarted.erase(unstarted.begin() + static_cast<long>(kept), unstarted.begin() + static_cast<long>(count));
  RunStarted<&Component::Update, Component::kNoUpdate>(updating);
}

template <void (Component::*Hook)(), uint8_t NoHook>
void World::RunStarted(std::vector<Component*>& list) {
  const size_t count = list.size();
  const uint64_t epoch = resets;
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c->IsDestroyed() && c->running_ && c->started_) {
      CallHook<Hook>(*c);
      if (resets != epoch) return;
    }
    if (!(c->noHooks_ & NoHook)) list[kept++] = c;
  }
  list.erase(list.begin() + static_cast<long>(kept), list.begin() + static_cast<long>(count));
}

void World::FixedUpdateAll() { RunStarted<&Component::FixedUpdate, Component::kNoFixedUpdate>(fixedUpdating); }
void World::LateUpdateAll() { RunStarted<&Component::LateUpdate, Component::kNoLateUpdate>(lateUpdating); }

void World::BroadcastPause(bool paused) {
  World& w = *this;
  size_t count = w.components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = w.components[i];
    if (c->IsDestroyed() || !c->running_) continue;
    try {
      c->OnApplicationPause(paused);
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
}

void World::BroadcastQuit() {
  World& w = *this;
  size_t count = w.components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = w.components[i];
    if (!c->IsDestroyed() && c->running_) CallHook<&Component::OnApplicationQuit>(*c);
  }
}

void World::ApplyDestroys() {
  World& w = *this;
  double now = Time::time();
  for (size_t i = 0; i < w.delayed.size();) {
    if (w.delayed[i].due <= now) {
      if (Object* o = w.delayed[i].object.Get()) Object::Destroy(o);
      w.delayed.erase(w.delayed.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  if (w.pendingDestroy.empty()) return;
  // Hooks may destroy more: run until nothing new is pending.
  std::vector<Object*> done;
  while (!w.pendingDestroy.empty()) {
    auto batch = std::move(w.pendingDestroy);
    w.pendingDestroy.clear();
    for (Object* o : batch) {
      std::vector<Component*> dying;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
          GameObject* g = stack.back();
          stack.pop_back();
          for (auto& c : g->components_) dying.push_back(c.get());
          const auto& children = g->transform_->Children();
          for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
        }
      } else {
        dying.push_back(static_cast<Component*>(o));
      }
      for (Component* c : dying)
        if (c->running_) {
          c->running_ = false;
          CallHook<&Component::OnDisable>(*c);
        }
      for (Component* c : dying)
        if (c->awoken_) {
          c->awoken_ = false;
          CallHook<&Component::OnDestroy>(*c);
        }
      done.push_back(o);
    }
  }
  // Free: first the lists that point into the dying objects, then the objects.
  for (auto* list : {&w.components, &w.unstarted, &w.updating, &w.lateUpdating, &w.fixedUpdating})
    std::erase_if(*list, [](Component* c) { return c->IsDestroyed(); });
  for (Object* o : done) {
    if (auto* go = dynamic_cast<GameObject*>(o)) {
      Transform* parent = go->transform_->parent_;
      if (parent && !parent->IsDestroyed()) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform_), siblings.end());
        for (auto& c : parent->GetGameObject().components_)
          if (!c->IsDestroyed()) c->OnTransformChildrenChanged();
      }
    } else {
      auto* c = static_cast<Component*>(o);
      GameObject* owner = c->gameObject_;
      if (!owner->IsDestroyed())
        std::erase_if(owner->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
  }
  std::erase_if(w.objects, [](GameObject* g) { return g->IsDestroyed(); });
  std::erase_if(w.owned, [](const std::unique_ptr<GameObject>& g) { return g->IsDestroyed(); });
}

void World::DestroyAllObjects() {
  World& w = *this;
  ++w.hierarchyChanges;
  for (auto* go : w.objects) go->MarkDead();
  for (auto* c : w.components) c->MarkDead();
  for (auto* list : {&w.components, &w.unstarted, &w.updating, &w.lateUpdating, &w.fixedUpdating}) list->clear();
  ++w.resets;
  w.objects.clear();
  w.pendingDestroy.clear();
  w.delayed.clear();
  w.pendingActivation.clear();
  auto owned = std::move(w.owned);
  w.owned.clear();
  owned.clear();
  w.scenes.clear();
  w.activeScene = w.buildingScene = 0;
  w.buildDepth = 0;
}

void BeginBuild() { ++World::Get().buildDepth; }
void EndBuild() { World::Get().EndBuild(); }
void UpdateAll() { World::Get().UpdateAll(); }
void FixedUpdateAll() { World::Get().FixedUpdateAll(); }
void LateUpdateAll() { World::Get().LateUpdateAll(); }
void ApplyDestroys() { World::Get().ApplyDestroys(); }
void DestroyAllObjects() { World::Get().DestroyAllObjects(); }
void BroadcastPause(bool paused) { World::Get().BroadcastPause(paused); }
void BroadcastQuit() { World::Get().BroadcastQuit(); }
GameObject* NewGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  return World::Get().NewGameObject(std::move(name), parent, std::move(transform));
}

}  // namespace detail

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
    w.delayed.push_back({Ref<Object>(object), Time::time() + delaySeconds});
    return;
  }
  ++w.hierarchyChanges;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    w.MarkDestroyed(*go);
  } else {
    auto* c = static_cast<Component*>(object);
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("Can't destroy Transform component of '" + c->GetName() +
                 "'. If you want to destroy the game object, please call 'Destroy' on the game object instead.");
      return;
    }
    c->MarkDead();
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllCoroutines();
  }
  w.pendingDestroy.push_back(object);
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!object || object->IsDestroyed()) return;
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go) go = &static_cast<Component*>(object)->GetGameObject();
  Transform* root = go->GetTransform().Root();
  World& w = World::Get();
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
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  ++World::Get().hierarchyChanges;
  if (IsDestroyed() || !awoken_ || !gameObject_->ActiveInHierarchy()) return;
  if (enabled && !running_) {
    running_ = true;
    World::CallHook<&Component::OnEnable>(*this);
  } else if (!enabled && running_) {
    running_ = false;
    World::CallHook<&Component::OnDisable>(*this);
  }
}

bool Behaviour::IsActiveAndEnabled() const { return running_ && !IsDestroyed(); }

Coroutine Behaviour::StartCoroutine(Task<> routine) {
  if (IsDestroyed() || !gameObject_->ActiveInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the the game object '" + GetName() + "' is inactive!");
    Stop(std::move(routine));
    return {};
  }
  std::erase_if(routines_, [](const auto& r) { return r.second.IsCompleted(); });
  if (routine.IsCompleted()) return {};
  uint64_t id = ++nextRoutine_;
  routines_.emplace_back(id, std::move(routine));
  return {id};
}

void Behaviour::StopCoroutine(Coroutine routine) {
  for (auto it = routines_.begin(); it != routines_.end(); ++it)
    if (it->first == routine.id) {
      Task<> task = std::move(it->second);
      routines_.erase(it);
      Stop(std::move(task));
      return;
    }
}

void Behaviour::StopAllCoroutines() {
  auto routines = std::move(routines_);
  routines_.clear();
  for (auto& r : routines) Stop(std::move(r.second));
}

size_t Behaviour::RunningCoroutineCount() {
  std::erase_if(routines_, [](const auto& r) { return r.second.IsCompleted(); });
  return routines_.size();
}

// ---- GameObject --------------------------------------------------------------

GameObject::GameObject(std::string name) : Object(std::move(name)) {}
GameObject::~GameObject() {
  // Components go first, the transform (which they may use) last.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return detail::NewGameObject(std::move(name), parent, std::make_unique<Transform>());
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->transform_ = transform_ ? transform_ : static_cast<Transform*>(c);  // the first is the transform
  components_.push_back(std::move(component));
  World& w = World::Get();
  ++w.hierarchyChanges;
  if (!transform_) return c;  // the transform itself: it has no hooks to run
  for (auto* list : {&w.components, &w.unstarted, &w.updating, &w.lateUpdating, &w.fixedUpdating}) list->push_back(c);
  if (w.buildDepth > 0) {
    w.pendingActivation.emplace_back(this);
  } else if (ActiveInHierarchy()) {
    w.ActivateComponent(*c);
  }
  return c;
}

uint64_t GameObject::HierarchyChanges() { return World::Get().hierarchyChanges; }

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* go = this; go; go = go->transform_->parent_ ? &go->transform_->parent_->GetGameObject() : nullptr)
    if (!go->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || IsDestroyed()) return;
  bool parentActive = !transform_->parent_ || transform_->parent_->GetGameObject().ActiveInHierarchy();
  activeSelf_ = active;
  ++World::Get().hierarchyChanges;
  if (!parentActive) return;
  if (active) World::Get().Activate(*this);
  else World::Get().Deactivate(*this);
}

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
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Error("Cannot set the parent of '" + GetName() + "' to itself or one of its children.");
    return;
  }
  GameObject& go = GetGameObject();
  bool wasActive = go.ActiveInHierarchy();
  Vector3 position = Position(), euler = EulerAngles(), scale = LossyScale();
  Transform* old = parent_;
  if (old) std::erase(old->children_, this);
  parent_ = parent;
  Changed();
  World& w = World::Get();
  ++w.hierarchyChanges;
  if (parent) {
    parent->children_.push_back(this);
    w.SetSceneRecursive(go, parent->GetGameObject().scene_);
  } else if (!w.FindScene(go.scene_)) {
    w.SetSceneRecursive(go, w.SceneForNewRoot());
  }
  if (worldPositionStays) {
    SetPosition(position);
    SetEulerAngles(euler);
    Vector3 parentScale = parent ? parent->LossyScale() : Vector3::one();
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
  index = std::clamp<int32_t>(index, 0, static_cast<int32_t>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  ++World::Get().hierarchyChanges;
  for (auto& c : parent_->GetGameObject().components_) c->OnTransformChildrenChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int32_t>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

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
Vector3 RotateZ(Vector3 p, float degrees) {
  if (degrees == 0) return p;
  double r = degrees * (3.14159265358979323846 / 180.0);
  double c = std::cos(r), s = std::sin(r);
  return {static_cast<float>(p.x * c - p.y * s), static_cast<float>(p.x * s + p.y * c), p.z};
}
}  // namespace

Vector3 Transform::LocalToParent(Vector3 p) const {
  return localPosition_ + RotateZ(Vector3::Scale(p, localScale_), localEuler_.z);
}

Vector3 Transform::ParentToLocal(Vector3 p) const {
  Vector3 q = RotateZ(p - localPosition_, -localEuler_.z);
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(q.x, localScale_.x), div(q.y, localScale_.y), div(q.z, localScale_.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = LocalToParent(local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return ParentToLocal(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Vector3 Transform::TransformDirection(Vector3 local) const { return RotateZ(local, EulerAngles().z); }


void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Vector3 Transform::EulerAngles() const {
  return parent_ ? parent_->EulerAngles() + localEuler_ : localEuler_;
}

void Transform::SetEulerAngles(Vector3 world) {
  SetLocalEulerAngles(parent_ ? world - parent_->EulerAngles() : world);
}

Vector3 Transform::LossyScale() const {
  return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

// ---- Scene -------------------------------------------------------------------

const std::string& Scene::Name() const {
  static const std::string none;
  auto* s = World::Get().FindScene(handle);
  return s ? s->name : none;
}
int32_t Scene::BuildIndex() const {
  auto* s = World::Get().FindScene(handle);
  return s ? s->buildIndex : -1;
}
bool Scene::IsLoaded() const {
  auto* s = World::Get().FindScene(handle);
  return s && s->loaded;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (GameObject* go : World::Get().objects)
    if (!go->IsDestroyed() && go->GetScene().handle == handle && !go->GetTransform().Parent()) roots.push_back(go);
  return roots;
}

}  // namespace engine
