#pragma once
// Process-wide constants shared by several subsystems, the record of the
// player's last connection, and the one-time community reward.
#include <functional>

#include "engine/async/Cancellation.h"
#include "game/kernel/Interfaces.h"
#include "game/core/events/MenuEvents.h"

class ContextVariables final : public MenuEvents, public Interfaces::IService, public ISceneAwareService {
 public:
  // The world distance along x between two fights of a level.
  static constexpr float OFFSET_PER_FIGHT = 15.0f;

  explicit ContextVariables(engine::CancellationTokenSource contextCancellation)
      : _cancellationTokenSource(std::move(contextCancellation)) {}

  std::string Name() const override { return "ContextVariables"; }
  bool IsInitialized() const override { return IsInitialized_; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  engine::Task<> OnSceneUnloadedAsync(std::string sceneName) override;
  // Stores the last-connection time again before the main scene reloads.
  engine::Task<> OnBeforeSceneLoadAsync(std::string sceneName) override;

  // Grants the community reward (10 Diamonds, flown from the screen's centre)
  // once per player, from the second chapter on; true when granted now.
  // `onBurstEnded` (may be empty) runs when the icons have landed.
  bool ApplyDiscordRewards(std::function<void()> onBurstEnded = {});

 private:
  void SaveLastConnection();

  engine::CancellationTokenSource _cancellationTokenSource;
  bool IsInitialized_ = false;
};

namespace ContextVariablesExtensions {
ContextVariables* GetContextVariables();
}  // namespace ContextVariablesExtensions
