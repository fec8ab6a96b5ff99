/*
 * Keeps the registry's lists and runs the life cycle of its services. Insert enters a service by
 * slot for look-ups, by registration order for fan-outs and, when it takes frames, in the update
 * list. InitializeAsync then starts the services one at a time; until it has finished, Update,
 * Pause, Resume and ShutdownAsync do nothing.
 */
#include "game/kernel/ServiceLocator.h"

#include <mutex>
#include <unordered_map>

#include "engine/log/Log.h"

namespace Services {

size_t ServiceLocator::SlotOf(std::type_index type) {
  // Registries live on the main thread, but a first look-up may come from anywhere.
  static std::mutex mutex;
  static std::unordered_map<std::type_index, size_t> slots;
  std::lock_guard lock(mutex);
  // The size is read before the insertion, so the first class gets 0 and the next 1; a known class
  // keeps its number.
  return slots.try_emplace(type, slots.size()).first->second;
}

bool ServiceLocator::Insert(Interfaces::IService& service) {
  // The run-time class counts here, even when the service is added through its interface.
  size_t slot = SlotOf(typeid(service));
  if (slot < slots_.size() && slots_[slot]) {
    engine::Log::Error("Service already exists: " + service.Name());
    return false;
  }
  // Slots are numbered across all registries, so slot 5 may meet an array of 2: it grows to 6,
  // with null in the gaps.
  if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
  slots_[slot] = &service;
  services_.push_back(&service);
  if (auto* receiver = dynamic_cast<IUpdate*>(&service)) updates_.push_back(receiver);
  return true;
}

ServiceLocator& ServiceLocator::Add(Interfaces::IService& service) {
  Insert(service);
  return *this;
}

ServiceLocator& ServiceLocator::Add(std::unique_ptr<Interfaces::IService> service) {
  if (service && Insert(*service)) owned_.push_back(std::move(service));
  return *this;
}

engine::Task<> ServiceLocator::InitializeAsync(IInitializeData*) {
  if (IsInitialized_) co_return;
  InitializationStarted.Invoke();
  // The list is fixed once initialisation starts; copy it so the loop is safe anyway.
  auto services = services_;
  for (Interfaces::IService* registered : services) {
    Interfaces::IService& service = *registered;
    try {
      co_await service.InitializeAsync(nullptr);
      ++_initializationCounter;
      InitializationProgress.Invoke(service.Name(), static_cast<float>(_initializationCounter) /
                                                        static_cast<float>(services.size()));
    } catch (const std::exception& e) {
      // A failure is logged and the loop goes on, but the counter stays: with one failure among 4
      // services the last progress is 0.75.
      engine::Log::Error("Initialize service failed: " + service.Name() + " :" + e.what());
      engine::Log::Exception(e);
    }
  }
  // Raised before the flag is set, so its handlers still see IsInitialized() as false.
  InitializationCompleted.Invoke();
  IsInitialized_ = true;
}

engine::Task<> ServiceLocator::PostInitializeAsync() {
  auto services = GetServicesOfType<IPostInitialization>();
  for (IPostInitialization* service : services) {
    try {
      co_await service->PostInitializeAsync();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("PostInitialize service failed: ") + e.what());
    }
  }
}

void ServiceLocator::Update(float deltaTime) {
  if (!IsInitialized_) return;
  for (IUpdate* receiver : updates_) receiver->Update(deltaTime);
}

engine::Task<> ServiceLocator::Pause() {
  if (!IsInitialized_) co_return;
  // Started without waiting, unlike ShutdownAsync, which awaits each service before the next.
  for (IPausable* service : GetServicesOfType<IPausable>()) engine::Forget(service->Pause());
}

engine::Task<> ServiceLocator::Resume() {
  if (!IsInitialized_) co_return;
  for (IPausable* service : GetServicesOfType<IPausable>()) engine::Forget(service->Resume());
}

engine::Task<> ServiceLocator::ShutdownAsync() {
  if (!IsInitialized_) co_return;
  for (IShutdown* service : GetServicesOfType<IShutdown>()) co_await service->ShutdownAsync();
}

}  // namespace Services
