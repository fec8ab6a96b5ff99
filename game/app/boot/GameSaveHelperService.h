#pragma once
// Saves the player's data whenever the application is paused (sent to the
// background). Quitting pauses first, so a quit saves too.
#include "game/kernel/Interfaces.h"

class GameSaveHelperService final : public Interfaces::IService, public IPausable {
 public:
  std::string Name() const override { return "GameSaveHelperService"; }
  bool IsInitialized() const override { return IsInitialized_; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  // Nothing is saved while the game reloads after a log-out, an account
  // deletion or an account merge.
  engine::Task<> Pause() override;
  engine::Task<> Resume() override { co_return; }

 private:
  bool IsInitialized_ = false;
};
