/*
 * Queues scene loads and unloads and carries them out when ProcessRequests runs, in the order they
 * were asked for. The queue, the build list and the two events live in one static state, while the
 * scene records and the active handle belong to the World. The async calls check their argument
 * and queue a request; LoadSceneNow and Unload do the work, and only then is the operation
 * completed. A Single load unloads the other scenes first, so their unloaded events come before
 * the new scene's loaded event.
 */
#include "engine/scene/SceneManager.h"

#include <deque>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Loads use buildIndex and mode; unloads use only name, which is looked up again when the request
// runs.
struct Request {
  bool load;
  int32_t buildIndex;
  std::string name;  // unloads
  LoadSceneMode mode;
  AsyncOperation operation;
};

struct SceneState {
  std::vector<SceneEntry> buildList;
  std::deque<Request> requests;
  Event<Scene, LoadSceneMode> loaded;
  Event<Scene> unloaded;
};

// Built on first use, so a call made during static initialisation still finds it constructed.
SceneState& S() {
  static SceneState state;
  return state;
}

detail::World& W() { return detail::World::Get(); }

// Unloads one scene and does nothing for an unknown handle. The record is marked as not loaded
// before the event and erased after it, so listeners can still find it by handle while SceneCount
// and GetSceneAt already leave it out.
void Unload(int32_t handle) {
  detail::SceneData* data = W().FindScene(handle);
  if (!data) return;
  for (GameObject* root : Scene{handle}.GetRootGameObjects()) Object::Destroy(root);
  data->loaded = false;
  Scene scene{handle};
  S().unloaded.Invoke(scene);
  // Matches by handle instead of using `data`, since listeners have run by now and may have
  // changed the scene list.
  std::erase_if(W().scenes, [handle](const detail::SceneData& s) { return s.handle == handle; });
  // The first remaining loaded scene takes over, or 0 when none is left. With scenes 1 and 2
  // loaded and 1 active, unloading 1 activates 2, and unloading 2 then leaves 0.
  if (W().activeScene == handle) {
    W().activeScene = 0;
    for (auto& s : W().scenes)
      if (s.handle != detail::DontDestroyOnLoadScene && s.loaded) {
        W().activeScene = s.handle;
        break;
      }
  }
}

}  // namespace

void AsyncOperation::OnCompleted(std::function<void()> callback) const {
  if (IsDone()) callback();
  else state_->callbacks.push_back(std::move(callback));
}

void AsyncOperation::Complete() const {
  if (!state_) return;
  // Marked done before the callbacks run, so a callback that registers another one has it called
  // at once rather than stored.
  state_->done.TrySetResult();
  // Moved out so that the list being walked cannot change underneath the loop.
  auto callbacks = std::move(state_->callbacks);
  for (auto& c : callbacks) c();
}

void SceneManager::SetBuildList(std::vector<SceneEntry> scenes) { S().buildList = std::move(scenes); }
int32_t SceneManager::SceneCountInBuildSettings() { return static_cast<int32_t>(S().buildList.size()); }

Scene SceneManager::LoadSceneNow(int32_t buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it has not been added to the build settings.");
    return {};
  }
  if (mode == LoadSceneMode::Single) {
    // Handles are copied first because Unload erases from the list this loop reads.
    std::vector<int32_t> loaded;
    for (auto& s : W().scenes)
      if (s.handle != detail::DontDestroyOnLoadScene) loaded.push_back(s.handle);
    for (int32_t h : loaded) Unload(h);
  }
  const SceneEntry& entry = S().buildList[static_cast<size_t>(buildIndex)];
  int32_t handle = W().CreateScene(entry.name, buildIndex);
  // Restored after the build, so a builder that itself loads a scene gets its own scene back as
  // the building one.
  int32_t previousBuilding = W().buildingScene;
  W().buildingScene = handle;
  detail::BeginBuild();
  try {
    if (entry.build) entry.build();
  } catch (...) {
    // A throwing builder is only logged: the scene keeps what was built so far, counts as loaded
    // and still raises the loaded event.
    Log::Exception(std::current_exception());
  }
  W().buildingScene = previousBuilding;
  W().FindScene(handle)->loaded = true;
  // An additive load becomes active only when the current active handle finds no scene.
  if (mode == LoadSceneMode::Single || !W().FindScene(W().activeScene)) W().activeScene = handle;
  detail::EndBuild();
  Scene scene{handle};
  S().loaded.Invoke(scene, mode);
  return scene;
}

AsyncOperation SceneManager::LoadSceneAsync(int32_t buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it has not been added to the build settings.");
    return {};
  }
  AsyncOperation op = AsyncOperation::Make();
  S().requests.push_back({true, buildIndex, {}, mode, op});
  return op;
}

AsyncOperation SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  // With duplicate names in the build list the first one wins.
  for (size_t i = 0; i < S().buildList.size(); ++i)
    if (S().buildList[i].name == name) return LoadSceneAsync(static_cast<int32_t>(i), mode);
  Log::Error("Scene '" + name +
             "' couldn't be loaded because it has not been added to the build settings or the AssetBundle has not been loaded.");
  return {};
}

AsyncOperation SceneManager::UnloadSceneAsync(const std::string& name) {
  if (!GetSceneByName(name).IsValid()) {
    Log::Error("Scene to unload is invalid: " + name);
    return {};
  }
  // Two unloads of the same name may both be queued; if the first removes the only match, the
  // second finds nothing and simply completes.
  AsyncOperation op = AsyncOperation::Make();
  S().requests.push_back({false, -1, name, LoadSceneMode::Single, op});
  return op;
}

void SceneManager::ProcessRequests() {
  // Most frames have nothing to do; moving an empty queue out would still
  // allocate a fresh one, every frame.
  if (S().requests.empty()) return;
  // Requests made by builders, listeners or callbacks during this pass land in the emptied queue
  // and wait for the next call.
  auto requests = std::move(S().requests);
  S().requests.clear();
  for (auto& r : requests) {
    if (r.load) {
      LoadSceneNow(r.buildIndex, r.mode);
    } else if (Scene s = GetSceneByName(r.name); s.IsValid()) {
      Unload(s.handle);
    }
    // Completed after the work, and also when the load failed or the scene was already gone, so
    // waiters are always released.
    r.operation.Complete();
  }
}

bool SceneManager::MoveGameObjectToScene(GameObject* go, Scene scene) {
  if (!go || go->IsDestroyed() || go->GetTransform().Parent() || !scene.IsLoaded()) return false;
  W().SetSceneRecursive(*go, scene.handle);
  return true;
}

Scene SceneManager::GetActiveScene() { return {W().FindScene(W().activeScene) ? W().activeScene : 0}; }

bool SceneManager::SetActiveScene(Scene scene) {
  auto* data = W().FindScene(scene.handle);
  if (!data || !data->loaded || scene.handle == detail::DontDestroyOnLoadScene) return false;
  W().activeScene = scene.handle;
  return true;
}

Scene SceneManager::GetSceneByName(const std::string& name) {
  // Does not test `loaded`, so a scene still being built is found too.
  for (auto& s : W().scenes)
    if (s.name == name && s.handle != detail::DontDestroyOnLoadScene) return {s.handle};
  return {};
}

Scene SceneManager::GetSceneByBuildIndex(int32_t buildIndex) {
  for (auto& s : W().scenes)
    if (s.buildIndex == buildIndex && buildIndex >= 0) return {s.handle};
  return {};
}

int32_t SceneManager::SceneCount() {
  int32_t n = 0;
  for (auto& s : W().scenes)
    if (s.loaded && s.handle != detail::DontDestroyOnLoadScene) ++n;
  return n;
}

Scene SceneManager::GetSceneAt(int32_t index) {
  // `index` drops only for scenes that pass the first two tests, so it counts loaded scenes in
  // list order. A negative or too large index gives an invalid scene.
  for (auto& s : W().scenes)
    if (s.loaded && s.handle != detail::DontDestroyOnLoadScene && index-- == 0) return {s.handle};
  return {};
}

Event<Scene, LoadSceneMode>& SceneManager::SceneLoaded() { return S().loaded; }
Event<Scene>& SceneManager::SceneUnloaded() { return S().unloaded; }

// Clears only the state kept here; the World's scenes stay as they are.
void SceneManager::Reset() {
  S().requests.clear();
  S().buildList.clear();
  S().loaded.Clear();
  S().unloaded.Clear();
}

}  // namespace engine
