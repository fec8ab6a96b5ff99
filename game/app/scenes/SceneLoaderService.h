#pragma once
// Loads or unloads one scene by name and waits for the engine's operation.
#include <functional>
#include <string>

#include "engine/scene/SceneManager.h"
#include "game/kernel/Interfaces.h"

class SceneLoaderService final : public Interfaces::IService {
 public:
  using SceneLoaded = std::function<void(engine::Scene, engine::AsyncOperation)>;

  std::string Name() const override { return "SceneLoaderService"; }
  bool IsInitialized() const override { return IsInitialized_; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;

  // Makes the loaded scene the active one, then calls back with it. A scene the
  // engine refuses to load is logged and the task completes without the callback.
  engine::Task<> LoadSceneAsync(std::string sceneName, SceneLoaded onSceneLoaded = nullptr,
                                engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
  engine::Task<> UnloadSceneAsync(std::string sceneName, std::function<void()> onSceneUnloaded = nullptr);

 private:
  bool IsInitialized_ = false;
};

namespace SceneLoaderServiceExtensions {
SceneLoaderService* GetSceneLoaderService();
}  // namespace SceneLoaderServiceExtensions
