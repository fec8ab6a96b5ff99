#pragma once
// Base of the services that read remote configuration: initialisation takes
// the registry from the context into `RemoteConfig`, then runs the derived
// service's own `InitializeInternalAsync`. A failure there fails the task and
// leaves the service uninitialised (the registry logs it under `Name()`).
// There is no guard against a second call: each call runs both steps again.
#include "engine/core/TypeName.h"
#include "game/kernel/BaseGameContext.h"
#include "game/kernel/Interfaces.h"

class RemoteConfigService;

template <class T>
class BaseService : public Interfaces::IService {
 public:
  // The derived service's class name ("PurchaseService").
  std::string Name() const override { return engine::TypeName<T>(); }
  bool IsInitialized() const override { return IsInitialized_; }

  engine::Task<> InitializeAsync(IInitializeData*) override {
    RemoteConfig = BaseGameContext::Get<RemoteConfigService>();
    co_await InitializeInternalAsync();
    IsInitialized_ = true;
  }

 protected:
  virtual engine::Task<> InitializeInternalAsync() = 0;

  RemoteConfigService* RemoteConfig = nullptr;

 private:
  bool IsInitialized_ = false;
};
