#pragma once
// The capabilities a service can have, one small interface each. A service
// implements the ones it needs; the registry fans out to each capability in
// registration order.
#include <string>

#include "engine/async/Task.h"

// Marker for the argument of InitializeAsync; the registry always passes none.
class IInitializeData {
 public:
  virtual ~IInitializeData() = default;
};

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual bool IsInitialized() const = 0;
  virtual engine::Task<> InitializeAsync(IInitializeData* data) = 0;
};

namespace Interfaces {
class IService : public IInitializable {
 public:
  // The service's own class name, for logs.
  virtual std::string Name() const = 0;
};
}  // namespace Interfaces

class IPostInitialization {
 public:
  virtual ~IPostInitialization() = default;
  virtual engine::Task<> PostInitializeAsync() = 0;
};

class IUpdate {
 public:
  virtual ~IUpdate() = default;
  virtual void Update(float deltaTime) = 0;
};

class ILateUpdate {
 public:
  virtual ~ILateUpdate() = default;
  virtual void LateUpdate(float deltaTime) = 0;
};

class IFixedUpdate {
 public:
  virtual ~IFixedUpdate() = default;
  virtual void FixedUpdate(float fixedDeltaTime) = 0;
};

class IPausable {
 public:
  virtual ~IPausable() = default;
  virtual engine::Task<> Pause() = 0;
  virtual engine::Task<> Resume() = 0;
};

class IShutdown {
 public:
  virtual ~IShutdown() = default;
  virtual engine::Task<> ShutdownAsync() = 0;
};

// Called around a reload of the main scene.
class ISceneAwareService {
 public:
  virtual ~ISceneAwareService() = default;
  virtual engine::Task<> OnSceneUnloadedAsync(std::string sceneName) = 0;
  virtual engine::Task<> OnBeforeSceneLoadAsync(std::string sceneName) = 0;
};
