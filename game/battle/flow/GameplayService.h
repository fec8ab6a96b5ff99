#pragma once
// The context services of the battle's rules: the difficulty tables, the game
// modes with the current one, and the chapter progression's counting. The
// chapter mode is current after start-up and after every scene transition.
#include <cstdint>
#include <memory>

#include "game/app/context/Interfaces.h"
#include "game/battle/flow/DefaultGameplayImplementation.h"
#include "game/battle/flow/DifficultySettings.h"
#include "game/battle/flow/ProgressService.h"

class DifficultyService final : public Interfaces::IService {
 public:
  std::string Name() const override { return "DifficultyService"; }
  bool IsInitialized() const override { return initialized_; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  // The chapter mode's tables (read from the remote record on first use).
  IDifficultySettings& GetDefaultDifficultySettings() { return _difficultySettings; }

 private:
  DefaultModeDifficultySettings _difficultySettings;
  bool initialized_ = false;
};

// The progression in force (its chapters' level counts, read at
// initialisation), for the services of the context.
class ProgressContextService final : public Interfaces::IService {
 public:
  std::string Name() const override { return "ProgressService"; }
  bool IsInitialized() const override { return initialized_; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  const ProgressService& Progression() const { return progression_; }

 private:
  ProgressService progression_;
  bool initialized_ = false;
};

enum class GameplayImplementationType : int32_t { NotDefined = 0, Default = 1, Boss = 2 };

class GameplayService final : public Interfaces::IService {
 public:
  std::string Name() const override { return "GameplayService"; }
  bool IsInitialized() const override { return initialized_; }
  // Creates the chapter mode and makes it current.
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  ~GameplayService() override;

  IGameplayImplementation* GetCurrentGameplayImplementation() const;
  // NotDefined keeps the current mode; Default is the chapter mode. The boss
  // mode is not built yet: asking for it is an error and the mode stays.
  void SetGameplayImplementation(GameplayImplementationType type);

 private:
  std::unique_ptr<DefaultGameplayImplementation> _defaultGameplayImplementation;
  bool initialized_ = false;
};
