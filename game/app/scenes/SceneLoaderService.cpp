/*
 * Wraps the engine's scene operations as tasks that end when the operation is done. Loading and
 * unloading both go through Await, which polls once a frame and returns false for an operation the
 * engine refused; the caller's callback is then skipped.
 */
#include "game/app/scenes/SceneLoaderService.h"

#include "engine/async/Waits.h"
#include "game/kernel/BaseGameContext.h"

namespace {

// False (and logged) when the engine gave no operation; otherwise once it is done.
engine::Task<bool> Await(engine::AsyncOperation operation) {
  if (!operation.IsValid()) {
    BaseGameContextExtensions::GetLogger().LogError("Scene async operation is null", "SceneLoaderService");
    co_return false;
  }
  while (!operation.IsDone()) co_await engine::NextFrame();
  co_return true;
}

}  // namespace

engine::Task<> SceneLoaderService::InitializeAsync(IInitializeData*) {
  IsInitialized_ = true;
  co_return;
}

// The name and callback are taken by value because they are used after the coroutine has
// suspended, when a caller's own objects may be gone.
engine::Task<> SceneLoaderService::LoadSceneAsync(std::string sceneName, SceneLoaded onSceneLoaded,
                                                  engine::LoadSceneMode mode) {
  engine::AsyncOperation operation = engine::SceneManager::LoadSceneAsync(sceneName, mode);
  bool loaded = co_await Await(operation);
  if (!loaded) co_return;
  // Comes after the wait, since the scene must be loaded before it can be made active.
  engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(sceneName));
  if (onSceneLoaded) onSceneLoaded(engine::SceneManager::GetActiveScene(), operation);
}

engine::Task<> SceneLoaderService::UnloadSceneAsync(std::string sceneName, std::function<void()> onSceneUnloaded) {
  bool unloaded = co_await Await(engine::SceneManager::UnloadSceneAsync(sceneName));
  if (!unloaded) co_return;
  if (onSceneUnloaded) onSceneUnloaded();
}

namespace SceneLoaderServiceExtensions {
SceneLoaderService* GetSceneLoaderService() { return BaseGameContext::Get<SceneLoaderService>(); }
}  // namespace SceneLoaderServiceExtensions
