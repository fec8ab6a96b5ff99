#pragma once
// Scenes: a build list of scene builders (0 is the first scene), loaded by name
// or index, alone or next to the loaded ones, as operations that complete at the
// start of the next frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A pending engine operation. An invalid one (a request the engine refused)
// counts as done.
class AsyncOperation {
 public:
  AsyncOperation() = default;
  bool IsValid() const { return static_cast<bool>(state_); }
  bool IsDone() const { return !state_ || state_->done.IsCompleted(); }
  float Progress() const { return IsDone() ? 1.0f : 0.0f; }
  // Completes when the operation has.
  Task<> AsTask() const { return state_ ? state_->done.GetTask() : CompletedTask(); }
  // Runs `callback` when done; at once when already done.
  void OnCompleted(std::function<void()> callback) const;

 private:
  friend class SceneManager;
  struct State {
    TaskCompletionSource<> done;
    std::vector<std::function<void()>> callbacks;
  };
  static AsyncOperation Make() {
    AsyncOperation op;
    op.state_ = std::make_shared<State>();
    return op;
  }
  void Complete() const;
  std::shared_ptr<State> state_;
};

struct SceneEntry {
  std::string name;
  std::function<void()> build;  // creates the scene's objects
};

class SceneManager {
 public:
  static void SetBuildList(std::vector<SceneEntry> scenes);
  static int32_t SceneCountInBuildSettings();

  // Builds a scene now (the first scene at start-up).
  static Scene LoadSceneNow(int32_t buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // A name or index missing from the build list logs an error and gives an
  // invalid operation.
  static AsyncOperation LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation LoadSceneAsync(int32_t buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation UnloadSceneAsync(const std::string& name);

  // Moves a root game object (and its children) into a loaded scene; false for
  // a child, a destroyed object or a scene that is not loaded.
  static bool MoveGameObjectToScene(GameObject* go, Scene scene);
  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static Scene GetSceneByName(const std::string& name);
  static Scene GetSceneByBuildIndex(int32_t buildIndex);
  static int32_t SceneCount();  // loaded scenes
  static Scene GetSceneAt(int32_t index);

  static Event<Scene, LoadSceneMode>& SceneLoaded();
  static Event<Scene>& SceneUnloaded();

  // The frame loop runs the requests made since the last frame.
  static void ProcessRequests();
  static void Reset();
};

}  // namespace engine
