#pragma once
// The engine's store of objects and scenes (internal to the engine).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/log/Log.h"

namespace engine::detail {

struct SceneData {
  int32_t handle = 0;
  std::string name;
  int32_t buildIndex = -1;
  bool loaded = false;
};

inline constexpr int32_t DontDestroyOnLoadScene = -1;

struct World {
  // Every game object, in creation order. The world owns them: the destroy
  // step and a reset free them. One plain list, so that the destroy step
  // closes the gaps the dead leave with one move of pointers.
  std::vector<GameObject*> objects;
  std::vector<Component*> components;              // every non-transform component, creation order
  // What the frame walks, each in creation order: the components not yet
  // started, and those that may have their own update, late update or fixed
  // update. A class's defaults keep its components out from the start (see
  // Component::DefaultHooks); one found at run time to have the default
  // leaves that list at its first call.
  std::vector<Component*> unstarted, updating, lateUpdating, fixedUpdating;
  uint64_t resets = 0;  // DestroyAllObjects calls: a walk that sees one stops
  std::vector<Object*> pendingDestroy;             // marked, waiting for the destroy step
  // The destroy step's own work lists, kept for their room.
  std::vector<Object*> destroyBatch, destroying;
  std::vector<Component*> dyingComponents;
  std::vector<GameObject*> dyingObjects;
  std::vector<Object*> deadComponents, deadObjects;  // what the step frees, by list order
  uint64_t nextListOrder = 0;
  // Destroys asked for later, by due time and, at the same time, in the
  // order they were asked for: the destroy step takes the due ones off the
  // front instead of reading all of them every frame (a dead unit's sounds
  // wait here, hundreds at a time in a battle).
  struct Delayed {
    Ref<Object> object;
    double due;
    uint64_t call;  // numbers the calls: the due ones go in this order
  };
  std::deque<Delayed> delayed;
  uint64_t delayedCalls = 0;
  std::vector<Delayed> dueNow;  // the destroy step's own, kept for its room
  int32_t buildDepth = 0;
  // Touched while building. Nothing is freed before the build ends (only the
  // frame's destroy step and a reset free objects), so plain pointers hold.
  std::vector<GameObject*> pendingActivation;
  int32_t nextInstanceId = 0;
  uint64_t hierarchyChanges = 0;  // GameObject::HierarchyChanges(); never reset, so no stale count matches

  std::vector<SceneData> scenes;
  int32_t activeScene = 0;
  int32_t buildingScene = 0;  // the scene a builder is filling
  int32_t nextSceneHandle = 0;

  World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();
  static World& Get();
  // Runs one hook of one component; a failure is logged and the loop goes on.
  // The hook is named at compile time, so each call is a plain virtual call,
  // made in place in the frame's walks (which the compiler would not inline).
  template <void (Component::*Hook)()>
  [[gnu::always_inline]] static void CallHook(Component& c) {
    try {
      (c.*Hook)();
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }

  SceneData* FindScene(int32_t handle);
  int32_t SceneForNewRoot();
  int32_t CreateScene(std::string name, int32_t buildIndex);

  void Activate(GameObject& root);    // Awake/OnEnable down the active subtree
  // Notes an object touched while building, whose components wake at the
  // end of the build; an object gaining one component after another is noted once.
  void DeferActivation(GameObject& go);
  void Deactivate(GameObject& root);  // OnDisable down the running subtree
  void ActivateComponent(Component& c);
  void MarkDestroyed(GameObject& go);
  void SetSceneRecursive(GameObject& go, int32_t scene);

  // Gives an object joining the lists its place in their order.
  void Enlist(Object& o) { o.listOrder_ = ++nextListOrder; }
  GameObject* NewGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
  void EndBuild();
  void UpdateAll();
  // Calls `Hook` of every running, started component of `list`, dropping
  // those whose hook turned out to be the default (the `NoHook` bit).
  template <void (Component::*Hook)(), uint8_t NoHook>
  void RunStarted(std::vector<Component*>& list);
  void FixedUpdateAll();
  void LateUpdateAll();
  void ApplyDestroys();
  // Drops the dead (sorted by list order) from a list kept in that order.
  template <class E>
  static void EraseListed(std::vector<E>& list, const std::vector<Object*>& dead);
  void DestroyAllObjects();
  void BroadcastPause(bool paused);
  void BroadcastQuit();
};


}  // namespace engine::detail
