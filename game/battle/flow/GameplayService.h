#pragma once
// The context services of the battle's rules: the difficulty tables, the game
// modes with the current one, and the chapter progression's counting. The
// chapter mode is current after start-up and after every scene transition.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/battle/flow/ChapterProgressionAssets.h"
#include "game/kernel/Interfaces.h"
#include "game/meta/collection/IRequiredPlayerPower.h"
#include "game/battle/flow/DefaultGameplayImplementation.h"
#include "game/battle/flow/DifficultySettings.h"
#include "game/battle/flow/ProgressService.h"
#include "game/battle/flow/boss/BossModeDifficultySettings.h"

class DifficultyService final : public Interfaces::IService, public IRequiredPlayerPower {
 public:
  std::string Name() const override { return "DifficultyService"; }
  bool IsInitialized() const override { return initialized_; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  // The chapter mode's tables (read from the remote record on first use).
  IDifficultySettings& GetDefaultDifficultySettings() { return _difficultySettings; }
  // The boss mode's tables (made on first use): indexed by the level
  // equivalent of the mission the boss mode plays.
  BossModeDifficultySettings& GetBossModeDifficultySettings();
  int32_t GetChapterRequiredPlayerPower(int32_t level) override {
    return _difficultySettings.GetRequiredPlayerPower(level);
  }

 private:
  DefaultModeDifficultySettings _difficultySettings;
  std::unique_ptr<BossModeDifficultySettings> _bossModeDifficultySettings;
  bool initialized_ = false;
};

// Puts the context's chapter progression in force at initialisation (the
// first-time experience's when its A/B switch is on and its asset has levels,
// else the normal one) and counts its chapters' levels for the services of
// the context. Without settings the progression in force stays.
class ProgressContextService final : public Interfaces::IService {
 public:
  ProgressContextService() = default;
  // `settings` must outlive the service (the context owns both).
  explicit ProgressContextService(const ChapterProgressionAssets& settings) : settings_(&settings) {}
  std::string Name() const override { return "ProgressService"; }
  bool IsInitialized() const override { return initialized_; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  const ProgressService& Progression() const { return progression_; }

 private:
  const ChapterProgressionAssets* settings_ = nullptr;
  ProgressService progression_;
  bool initialized_ = false;
};

enum class GameplayImplementationType : int32_t { NotDefined = 0, Default = 1, Boss = 2 };

class GameplayService final : public Interfaces::IService {
 public:
  // Makes the boss mode; empty while the game ships without one.
  using BossModeFactory = std::function<std::unique_ptr<IGameplayImplementation>()>;
  explicit GameplayService(BossModeFactory makeBossMode = {}) : makeBossMode_(std::move(makeBossMode)) {}
  ~GameplayService() override;

  std::string Name() const override { return "GameplayService"; }
  bool IsInitialized() const override { return initialized_; }
  // Creates the two modes and makes the chapter mode current.
  engine::Task<> InitializeAsync(IInitializeData* data) override;

  IGameplayImplementation* GetCurrentGameplayImplementation() const;
  // Exits the current mode, switches (NotDefined keeps it), then enters the
  // current mode with `args`. A type outside the three, or the boss mode in
  // a game without one, fails with ArgumentException after the exit: the
  // current mode stays and is not entered again.
  void SetGameplayImplementation(GameplayImplementationType type, const IGameplayImplementationArgs* args = nullptr);

 private:
  BossModeFactory makeBossMode_;
  std::unique_ptr<DefaultGameplayImplementation> _defaultGameplayImplementation;
  std::unique_ptr<IGameplayImplementation> _bossGameplayImplementation;
  bool initialized_ = false;
};
