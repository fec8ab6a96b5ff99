#pragma once
// Holds the one active game mode, switches modes (the outgoing mode's data goes
// to the incoming one) and passes frames, pause and resume to the active mode.
#include <memory>

#include "game/app/modes/BaseGameMode.h"

class GameModeService final : public Interfaces::IService, public IUpdate, public IPausable {
 public:
  std::string Name() const override { return "GameModeService"; }
  bool IsInitialized() const override { return IsInitialized_; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;

  // Exits the active mode and enters `gameMode` with the exited mode's data.
  // Never faults: a failure is logged. The new mode is not initialised here.
  engine::Task<> Start(std::shared_ptr<IGameMode> gameMode);
  // Exits the active mode and leaves none. Never faults: a failure is logged.
  engine::Task<> Stop();
  void Update(float deltaTime) override;
  engine::Task<> Pause() override;
  engine::Task<> Resume() override;

  const std::shared_ptr<IGameMode>& ActiveGameMode() const { return ActiveGameMode_; }

 private:
  std::shared_ptr<IGameMode> ActiveGameMode_ = std::make_shared<NullGameMode>();
  bool IsInitialized_ = false;
};
