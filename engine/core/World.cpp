#include "engine/core/World.h"

#include <algorithm>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace detail {

World::~World() {
  for (GameObject* go : objects) delete go;
}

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

void World::DeferActivation(GameObject& go) {
  if (!pendingActivation.empty() && pendingActivation.back() == &go) return;
  pendingActivation.push_back(&go);
}

void World::Activate(GameObject& root) {
  if (buildDepth > 0) {
    DeferActivation(root);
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
    if (auto* b = ComponentAs<Behaviour>(&c)) b->StopAllCoroutines();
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
    if (auto* b = ComponentAs<Behaviour>(c.get())) b->StopAllCoroutines();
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
  auto made = std::make_unique<GameObject>(std::move(name));
  GameObject* go = made.get();
  go->components_.reserve(4);  // room for the few most objects carry, grown at once
  go->transform_ = static_cast<Transform*>(go->Attach(std::move(transform), Component::kNoFrameHooks));
  w.Enlist(*go);
  w.objects.push_back(go);
  made.release();  // the world's now
  ++w.hierarchyChanges;
  if (parent && !parent->IsDestroyed()) {
    go->scene_ = parent->GetGameObject().scene_;
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    // As for a child moved in or destroyed: a layout group places the newcomer.
    for (auto& c : parent->GetGameObject().components_) c->OnTransformChildrenChanged();
  } else {
    go->scene_ = w.SceneForNewRoot();
  }
  w.Activate(*go);
  return go;
}


void World::EndBuild() {
  World& w = *this;
  if (--w.buildDepth > 0) return;
  // The hooks may build again, filling the emptied list (and waking its objects) meanwhile.
  std::vector<GameObject*> pending;
  pending.swap(w.pendingActivation);
  const uint64_t epoch = w.resets;
  for (size_t p = 0; p < pending.size(); ++p) {
    GameObject* go = pending[p];
    if (go->IsDestroyed() || !go->ActiveInHierarchy()) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      w.ActivateComponent(*go->components_[i]);
      if (w.resets != epoch) return;  // a hook reset the engine: the objects are gone
    }
  }
  pending.clear();
  if (w.pendingActivation.empty()) w.pendingActivation.swap(pending);  // its room serves the next build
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

namespace {
// std::lower_bound, but probing first, first + 2, first + 6, first + 14, ...
// before it halves what is left: each probe loads an object that lies apart
// on the heap, and what one unit leaves dead joined the lists together, so
// the search for the next of them mostly ends at its first probe.
template <class It, class T, class Less>
It LowerBoundFrom(It first, It last, const T& value, Less less) {
  using Distance = typename std::iterator_traits<It>::difference_type;
  const Distance size = last - first;
  Distance passed = 0, probe = 1;  // every entry before `passed` is less than `value`
  while (probe <= size && less(first[probe - 1], value)) {
    passed = probe;
    probe = 2 * probe + 1;
  }
  return std::lower_bound(first + passed, first + std::min(probe, size), value, less);
}
}  // namespace

// The same as erasing every entry of `dead` with std::erase_if (the others
// keep their order), but the dead are found by a search on the list order,
// each from where the last one ended, instead of by reading every entry.
template <class E>
void World::EraseListed(std::vector<E>& list, const std::vector<Object*>& dead) {
  auto before = [](const E& e, uint64_t order) { return e->listOrder_ < order; };
  auto read = list.begin(), write = list.end();
  for (Object* d : dead) {
    auto at = LowerBoundFrom(read, list.end(), d->listOrder_, before);
    if (at == list.end()) break;
    if (*at != d) continue;
    write = write == list.end() ? at : std::move(read, at, write);
    read = at + 1;
  }
  if (write == list.end()) return;
  list.erase(std::move(read, list.end(), write), list.end());
}

void World::ApplyDestroys() {
  World& w = *this;
  double now = Time::time();
  // The due ones lead the queue; they are destroyed in the order they were asked for.
  auto due = w.delayed.begin();
  while (due != w.delayed.end() && due->due <= now) ++due;
  if (due != w.delayed.begin()) {
    w.dueNow.assign(std::make_move_iterator(w.delayed.begin()), std::make_move_iterator(due));
    w.delayed.erase(w.delayed.begin(), due);
    std::sort(w.dueNow.begin(), w.dueNow.end(), [](const Delayed& a, const Delayed& b) { return a.call < b.call; });
    for (const Delayed& d : w.dueNow)
      if (Object* o = d.object.Get()) Object::Destroy(o);
    w.dueNow.clear();
  }
  if (w.pendingDestroy.empty()) return;
  // Hooks may destroy more: run until nothing new is pending. The work lists
  // are the world's, kept between passes, so a pass allocates nothing once
  // they have grown.
  std::vector<Object*>& done = w.destroying;
  std::vector<Component*>& dying = w.dyingComponents;
  std::vector<GameObject*>& stack = w.dyingObjects;
  while (!w.pendingDestroy.empty()) {
    std::vector<Object*>& batch = w.destroyBatch;
    batch.clear();
    batch.swap(w.pendingDestroy);  // the hooks' destroys go to the last batch's room
    for (Object* o : batch) {
      dying.clear();
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        stack.assign(1, go);
        while (!stack.empty()) {
          GameObject* g = stack.back();
          stack.pop_back();
          if (g->IsDestroyed()) w.deadObjects.push_back(g);
          for (auto& c : g->components_) dying.push_back(c.get());
          const auto& children = g->transform_->Children();
          for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
        }
      } else {
        dying.push_back(static_cast<Component*>(o));
      }
      for (Component* c : dying)
        if (c->IsDestroyed() && c->listOrder_) w.deadComponents.push_back(c);  // the transform is in no list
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
  for (auto* dead : {&w.deadComponents, &w.deadObjects}) {
    std::sort(dead->begin(), dead->end(), [](Object* a, Object* b) { return a->listOrder_ < b->listOrder_; });
    dead->erase(std::unique(dead->begin(), dead->end()), dead->end());
  }
  for (auto* list : {&w.components, &w.unstarted, &w.updating, &w.lateUpdating, &w.fixedUpdating})
    EraseListed(*list, w.deadComponents);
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
  EraseListed(w.objects, w.deadObjects);
  for (Object* o : w.deadObjects) delete o;  // in creation order
  done.clear();  // freed: nothing may read them again
  w.destroyBatch.clear();
  w.deadComponents.clear();
  w.deadObjects.clear();
}

void World::DestroyAllObjects() {
  World& w = *this;
  ++w.hierarchyChanges;
  for (auto* go : w.objects) go->MarkDead();
  for (auto* c : w.components) c->MarkDead();
  for (auto* list : {&w.components, &w.unstarted, &w.updating, &w.lateUpdating, &w.fixedUpdating}) list->clear();
  ++w.resets;
  std::vector<GameObject*> all = std::move(w.objects);
  w.objects.clear();
  w.pendingDestroy.clear();
  w.delayed.clear();
  w.pendingActivation.clear();
  for (GameObject* go : all) delete go;  // in creation order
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

}  // namespace engine
