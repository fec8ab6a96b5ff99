#pragma once
// The object model: game objects in a hierarchy of transforms, carrying
// components whose hooks the frame loop calls in the engine's order:
//   Awake -> OnEnable -> Start (before the first Update) -> Update /
//   LateUpdate / FixedUpdate each frame -> OnDisable -> OnDestroy.
//
// Objects are owned by the engine. `Object::Destroy` marks an object (and, for
// a game object, its children and components) destroyed at once: `Ref`s to it
// answer null and it gets no more updates. Its OnDisable/OnDestroy run and its
// memory is freed in the frame's destroy step, so pointers held within the
// frame stay valid. Anything kept past a frame holds a `Ref`.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Component;
class Transform;
class Behaviour;

namespace detail {
struct ObjectLife {
  bool alive = true;
};
struct World;
}  // namespace detail

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int32_t GetInstanceID() const { return instanceId_; }
  virtual const std::string& GetName() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  // Read on every hook call and handle check: a flag in the object itself.
  bool IsDestroyed() const { return destroyed_; }
  // The block that outlives the object and tells weak holders (`Ref`, tween
  // guards) that it is gone; made at the first request, as most objects never
  // get a holder.
  const std::shared_ptr<detail::ObjectLife>& Life() const {
    if (!life_) life_ = std::make_shared<detail::ObjectLife>(detail::ObjectLife{!destroyed_});
    return life_;
  }

  // Destroys at the end of this frame, or once `delaySeconds` of game time have passed.
  static void Destroy(Object* object, float delaySeconds = 0);
  // Keeps a root game object (or a component's root) across scene loads.
  static void DontDestroyOnLoad(Object* object);

  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

 protected:
  explicit Object(std::string name = {});

 private:
  friend struct detail::World;
  // Marks destroyed, here and for every weak holder.
  void MarkDead() {
    destroyed_ = true;
    if (life_) life_->alive = false;
  }
  std::string name_;
  int32_t instanceId_;
  bool destroyed_ = false;
  // Its place in the world's lists, which all keep the order in which things
  // joined them: the destroy step finds the dead in them by a binary search.
  uint64_t listOrder_ = 0;
  mutable std::shared_ptr<detail::ObjectLife> life_;
};

// A handle to an engine object that answers null once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* object) {  // NOLINT: a handle is made from a pointer implicitly
    if (object && !object->IsDestroyed()) {
      ptr_ = object;
      life_ = object->Life();
    }
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT
  // Pointing it again at what it already answers (the same live object, or
  // null while it answers null) leaves it as it is: a search that finds the
  // same target every frame, or none, then costs no reference count.
  Ref& operator=(T* object) {
    if (object != Get()) Rebind(object);
    return *this;
  }

  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() { *this = Ref(); }

 private:
  // Kept out of the assignment so that the check above stays small enough to inline.
  [[gnu::noinline]] void Rebind(T* object) { *this = Ref(object); }

  T* ptr_ = nullptr;
  std::shared_ptr<detail::ObjectLife> life_;
};

class Component : public Object {
 public:
  GameObject& GetGameObject() const { return *gameObject_; }
  // One load: battles read every unit's transform many times a frame.
  Transform& GetTransform() const { return *transform_; }
  // A component shares its game object's name.
  const std::string& GetName() const override;
  void SetName(std::string name) override;
  bool CompareTag(const std::string& tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // True for components that have no enabled switch.
  virtual bool Enabled() const { return true; }

 protected:
  Component() = default;

  // The engine's hooks, called by the frame loop; all do nothing by default.
  // The default per-frame hooks also tell the frame loop that this component
  // has none of its own, so it stops walking it for that hook: an override
  // must never call them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { noHooks_ |= kNoUpdate; }
  virtual void LateUpdate() { noHooks_ |= kNoLateUpdate; }
  virtual void FixedUpdate() { noHooks_ |= kNoFixedUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;
  friend struct detail::World;
  static constexpr uint8_t kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4, kNoStart = 8;
  static constexpr uint8_t kNoFrameHooks = kNoUpdate | kNoLateUpdate | kNoFixedUpdate | kNoStart;
  // The `kNo...` bits of the hooks that class T leaves at the defaults above,
  // read from its type: a component joins only the frame's walks of the hooks
  // it has, so one that never runs (on an inactive object) costs them nothing.
  // Inherited overrides count as its own; access decides, so this stays a member.
  template <class T>
  static constexpr uint8_t DefaultHooks() {
    using Hook = void (Component::*)();
    uint8_t found = 0;
    if constexpr (requires { requires std::is_same_v<decltype(&T::Update), Hook>; }) found |= kNoUpdate;
    if constexpr (requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; }) found |= kNoLateUpdate;
    if constexpr (requires { requires std::is_same_v<decltype(&T::FixedUpdate), Hook>; }) found |= kNoFixedUpdate;
    if constexpr (requires { requires std::is_same_v<decltype(&T::Start), Hook>; }) found |= kNoStart;
    return found;
  }
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the game object's, which lives as long as it
  bool awoken_ = false;
  bool running_ = false;  // between OnEnable and OnDisable
  bool started_ = false;
  uint8_t noHooks_ = 0;   // the per-frame hooks found to be the defaults
};

// Routines owned by a behaviour.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Behaviour : public Component {
 public:
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Takes over a routine that has already run to its first wait. The routine
  // stops (is never resumed again) when it is stopped by handle or all at
  // once, when the game object is deactivated, and when the behaviour is destroyed.
  Coroutine StartCoroutine(Task<> routine);
  void StopCoroutine(Coroutine routine);
  void StopAllCoroutines();
  size_t RunningCoroutineCount();

 protected:
  ~Behaviour() override;

 private:
  friend struct detail::World;
  bool enabled_ = true;
  uint64_t nextRoutine_ = 0;
  std::vector<std::pair<uint64_t, Task<>>> routines_;
};

class Transform : public Component {
 public:
  Transform* Parent() const { return parent_; }
  // Re-parents (null: to the scene root). With `worldPositionStays` the world
  // position, rotation and scale are kept; otherwise the local ones are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Root();
  int32_t ChildCount() const { return static_cast<int32_t>(children_.size()); }
  Transform* GetChild(int32_t index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  int32_t GetSiblingIndex() const;
  void SetSiblingIndex(int32_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;
  // A child by name, or by a path of names separated by '/'.
  Transform* Find(const std::string& path) const;

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Changed();
  }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Changed();
  }
  // Rotation as Euler angles in degrees; the board and the UI turn about z only.
  Vector3 LocalEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 e) {
    localEuler_ = e;
    Changed();
  }

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Vector3 EulerAngles() const;
  void SetEulerAngles(Vector3 world);
  Vector3 LossyScale() const;
  void Translate(Vector3 delta) { SetPosition(Position() + delta); }
  void Rotate(Vector3 degrees) { SetLocalEulerAngles(localEuler_ + degrees); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const;

  // Counts changes to the geometry of any transform (position, rotation, scale,
  // parent, rectangle). Whatever is derived from all of world geometry (the
  // physics bodies' poses) stays valid while it stands still.
  static uint64_t Changes() { return changes_; }
  // True when neither this transform nor any of its parents changed after the
  // Changes() count `since`, so what was derived from its world geometry then
  // (its world rectangle) still holds; one moving element leaves the others'
  // alone. Costs a walk up the parents.
  bool UnchangedSince(uint64_t since) const {
    for (const Transform* t = this; t; t = t->parent_)
      if (t->changedAt_ > since) return false;
    return true;
  }

 protected:
  // Call after every change to the local geometry, never before it.
  void Changed() { changedAt_ = ++changes_; }
  // Called after the parent changed, with the old parent; the rect transform
  // keeps its layout through it.
  virtual void OnParentSet() {}

 private:
  friend class GameObject;
  friend struct detail::World;
  Vector3 LocalToParent(Vector3 p) const;
  Vector3 ParentToLocal(Vector3 p) const;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Vector3 localScale_ = Vector3::one();
  Vector3 localEuler_;
  inline static uint64_t changes_ = 0;  // main thread only, like every transform
  uint64_t changedAt_ = ++changes_;     // the Changes() count at this one's last change
};

// A handle to a loaded scene; 0 is no scene.
struct Scene {
  int32_t handle = 0;
  bool IsValid() const { return handle != 0; }
  const std::string& Name() const;
  int32_t BuildIndex() const;
  bool IsLoaded() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  bool operator==(const Scene&) const = default;
};

class GameObject final : public Object {
 public:
  // A new active game object at the root of the active scene, or under `parent`.
  static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
  // The same with a transform of type T (a RectTransform for UI elements).
  template <class T>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

  Transform& GetTransform() const { return *transform_; }
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Counts changes to which objects and components take part and how they are
  // arranged: objects created or destroyed, parents, sibling order, activation,
  // components added or destroyed, behaviours enabled or disabled. What is
  // derived from the hierarchy's shape (the UI's hit-test lists) stays valid
  // while it stands still.
  static uint64_t HierarchyChanges();

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int32_t Layer() const { return layer_; }
  void SetLayer(int32_t layer) { layer_ = layer; }
  Scene GetScene() const { return {scene_}; }

  // The first active game object with this name, or null.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);

  explicit GameObject(std::string name);  // use Create: the engine owns game objects
  ~GameObject() override;

 private:
  friend class Transform;
  friend class Component;
  friend struct detail::World;
  // `defaultHooks`: the component class's DefaultHooks().
  Component* Attach(std::unique_ptr<Component> component, uint8_t defaultHooks);
  template <class T>
  void ForEachInChildren(bool includeInactive, const std::function<bool(T*)>& visit) const;

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  std::string tag_ = "Untagged";
  int32_t layer_ = 0;
  int32_t scene_ = 0;
};

namespace detail {
// All live game objects in creation order (destroyed ones included until the
// frame's destroy step, flagged).
const std::vector<GameObject*>& AllGameObjects();
void ApplyDestroys();       // the frame loop's destroy step
void FixedUpdateAll();
void UpdateAll();           // Start for the newly enabled, then Update
void LateUpdateAll();
void BroadcastPause(bool paused);
void BroadcastQuit();
void DestroyAllObjects();   // engine reset: frees everything without hooks
GameObject* NewGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
// While building a template or scene, Awake/OnEnable wait for the end of the build.
void BeginBuild();
void EndBuild();
}  // namespace detail

}  // namespace engine

#include "engine/core/Object.inl"
