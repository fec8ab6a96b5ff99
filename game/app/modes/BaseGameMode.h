#pragma once
// The common behaviour of game modes: sub-services visited in list order on
// initialise, enter, exit, frame, pause and resume; the data a mode was entered
// with is what it hands to the next mode.
#include <memory>
#include <typeinfo>

#include "game/app/modes/GameModeInterfaces.h"

class NullGameModeSettings final : public IGameModeSettings {};
class NullGameModeData final : public IGameModeTransitionData {};

class BaseGameMode : public IGameMode, public IPausable {
 public:
  explicit BaseGameMode(std::shared_ptr<IGameModeSettings> settings) : Settings(std::move(settings)) {}

  std::string Name() const override = 0;
  bool IsInitialized() const override { return IsInitialized_; }
  bool IsRunning() const override { return IsRunning_; }
  std::vector<IGameModeService*>& Subservices() override { return Subservices_; }

  // Initialises the sub-services once; a failure is logged and leaves the mode
  // uninitialised, so a later call retries from the first sub-service.
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  engine::Task<> OnEnter(std::shared_ptr<IGameModeTransitionData> data) override;
  engine::Task<std::shared_ptr<IGameModeTransitionData>> OnExit() override;
  void Update(float deltaTime) override;
  engine::Task<> Pause() override;
  engine::Task<> Resume() override;

  std::shared_ptr<IGameModeTransitionData> GameModeData = std::make_shared<NullGameModeData>();
  std::shared_ptr<IGameModeSettings> Settings;

 protected:
  IInitializeData* _InitializeData = nullptr;

 private:
  bool IsInitialized_ = false;
  bool IsRunning_ = false;
  std::vector<IGameModeService*> Subservices_;
};

// Stands in while no real mode has been started.
class NullGameMode final : public BaseGameMode {
 public:
  NullGameMode() : BaseGameMode(std::make_shared<NullGameModeSettings>()) {}
  std::string Name() const override { return "NullGameMode"; }
};

namespace BaseGameModeExtensions {
// The first sub-service of exactly class T (a subclass does not match), or null.
template <class T>
T* GetGameModeService(BaseGameMode& mode) {
  for (IGameModeService* service : mode.Subservices())
    if (service && typeid(*service) == typeid(T)) return static_cast<T*>(service);
  return nullptr;
}
}  // namespace BaseGameModeExtensions
