#pragma once
// The context's registry: one service per exact class, kept in registration
// order, which is the order of every fan-out (initialise, post-initialise,
// frame, pause, resume, shut down).
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/TypeName.h"
#include "engine/event/Event.h"
#include "game/kernel/Interfaces.h"

namespace Services {

class ServiceLocator final : public Interfaces::IService, public IUpdate, public IPausable, public IShutdown {
 public:
  ServiceLocator() = default;
  ServiceLocator(const ServiceLocator&) = delete;
  ServiceLocator& operator=(const ServiceLocator&) = delete;

  std::string Name() const override { return "ServiceLocator"; }
  bool IsInitialized() const override { return IsInitialized_; }

  // Registers a service the registry does not own (a scene component).
  ServiceLocator& Add(Interfaces::IService& service);
  // Registers a service the registry owns for the life of the process. A
  // refused second service of a class is destroyed.
  ServiceLocator& Add(std::unique_ptr<Interfaces::IService> service);

  // The service registered under exactly T; KeyNotFound when there is none.
  template <class T>
  T* GetService() const {
    if (T* service = FindService<T>()) return service;
    throw engine::KeyNotFound("The given key '" + engine::TypeName<T>() + "' was not present in the dictionary.");
  }
  // The service registered under exactly T, or null. One array read whatever
  // the number of services: each class has its own slot.
  template <class T>
  T* FindService() const {
    static const size_t slot = SlotOf(typeid(T));
    Interfaces::IService* service = slot < slots_.size() ? slots_[slot] : nullptr;
    if constexpr (std::is_base_of_v<Interfaces::IService, T>) return static_cast<T*>(service);
    else return dynamic_cast<T*>(service);
  }
  // The first service in registration order that is a T (class or interface), or null.
  template <class T>
  T* FindFirstOfType() const {
    for (Interfaces::IService* service : services_)
      if (auto* t = dynamic_cast<T*>(service)) return t;
    return nullptr;
  }
  // Every service that is a T (class or interface), in registration order.
  template <class T>
  std::vector<T*> GetServicesOfType() const {
    std::vector<T*> found;
    for (Interfaces::IService* service : services_)
      if (auto* t = dynamic_cast<T*>(service)) found.push_back(t);
    return found;
  }
  size_t Count() const { return services_.size(); }

  engine::Task<> InitializeAsync(IInitializeData* data) override;
  engine::Task<> PostInitializeAsync();
  void Update(float deltaTime) override;
  engine::Task<> Pause() override;
  engine::Task<> Resume() override;
  engine::Task<> ShutdownAsync() override;

  engine::Event<> InitializationStarted;
  engine::Event<> InitializationCompleted;
  engine::Event<const std::string&, float> InitializationProgress;

 private:
  // The slot of a class, the same in every registry: given out in the order
  // classes are first registered or asked for, never reused.
  static size_t SlotOf(std::type_index type);
  bool Insert(Interfaces::IService& service);

  std::vector<Interfaces::IService*> services_;  // in registration order
  std::vector<Interfaces::IService*> slots_;  // by SlotOf the service's exact class; null where none
  std::vector<IUpdate*> updates_;  // the IUpdate services in registration order: walked every frame
  std::vector<std::unique_ptr<Interfaces::IService>> owned_;
  int32_t _initializationCounter = 0;
  bool IsInitialized_ = false;
};

}  // namespace Services
