#pragma once
// The application context: the one object through which the game starts and
// through which everything reaches the services. The engine creates it with
// the first scene; it survives scene loads, owns the service registry and the
// logger, and runs three start-up stages one after another.
#include <memory>

#include "engine/core/Object.h"
#include "game/kernel/Logger.h"
#include "game/kernel/ServiceLocator.h"

// Base of every context settings asset.
class BaseContextSettings {
 public:
  virtual ~BaseContextSettings() = default;
};

class BaseGameContext : public engine::Behaviour {
 public:
  BaseGameContext();
  ~BaseGameContext() override;

  // The context of the process, or null when none exists.
  static BaseGameContext* Instance();
  // The registered service of exactly T; null when there is no context.
  template <class T>
  static T* Get() {
    BaseGameContext* context = Instance();
    return context ? context->GetService<T>() : nullptr;
  }
  // Fails (KeyNotFound) when no service of exactly T is registered.
  template <class T>
  T* GetService() const {
    return _serviceLocator->GetService<T>();
  }

  Interfaces::ILogger& Logger() const { return *Logger_; }
  Services::ServiceLocator& Registry() const { return *_serviceLocator; }
  BaseContextSettings* Settings() const { return _settings.get(); }
  void SetSettings(std::unique_ptr<BaseContextSettings> settings) { _settings = std::move(settings); }

  virtual engine::Task<> RestartAsync();

  // The start-up stages as one task (done once they have run or one failed).
  const engine::Task<>& Startup() const { return _startup; }

 protected:
  // The creation step, start step, per-frame step, quit step and pause step.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;

  virtual engine::Task<> PreInitializeAsync();
  virtual engine::Task<> InitializeAsync();
  virtual engine::Task<> PostInitializeAsync();

  void SetLogger(std::unique_ptr<Interfaces::ILogger> logger) { Logger_ = std::move(logger); }

 private:
  engine::Task<> RunStages();

  std::unique_ptr<BaseContextSettings> _settings;
  std::unique_ptr<Services::ServiceLocator> _serviceLocator;
  std::unique_ptr<Interfaces::ILogger> Logger_;
  engine::Task<> _startup;
  std::vector<engine::Task<>> _background;  // pause, resume and shut-down fan-outs
};

namespace BaseGameContextExtensions {
// The context's logger; fails (NullReference) without a context.
Interfaces::ILogger& GetLogger();
}  // namespace BaseGameContextExtensions
