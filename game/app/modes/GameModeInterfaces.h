#pragma once
// What the service layer sees of the application's top-level mode: a named
// object with its own sub-services and an asynchronous enter and exit.
#include <memory>
#include <string>
#include <vector>

#include "game/kernel/Interfaces.h"

// Marker for a mode's settings.
class IGameModeSettings {
 public:
  virtual ~IGameModeSettings() = default;
};

// Marker for the data one mode hands to the next.
class IGameModeTransitionData {
 public:
  virtual ~IGameModeTransitionData() = default;
};

class IGameModeService : public Interfaces::IService {
 public:
  virtual engine::Task<> OnEnter() = 0;
  virtual engine::Task<> OnExit() = 0;
};

class IGameMode : public IInitializable, public IUpdate {
 public:
  virtual bool IsRunning() const = 0;
  virtual std::string Name() const = 0;
  virtual std::vector<IGameModeService*>& Subservices() = 0;
  virtual engine::Task<> OnEnter(std::shared_ptr<IGameModeTransitionData> data) = 0;
  virtual engine::Task<std::shared_ptr<IGameModeTransitionData>> OnExit() = 0;
};
