#pragma once
// Process-wide constants shared by several subsystems, and the record of the
// player's last connection, kept by the context.
#include <functional>

#include "engine/async/Cancellation.h"
#include "game/kernel/Interfaces.h"
#include "game/core/events/NotificationEvent.h"

class ContextVariables final : public Interfaces::IService, public ISceneAwareService {
 public:
  // The world distance along x between two fights of a level.
  static constexpr float OFFSET_PER_FIGHT = 15.0f;
  // Posted when the main menu's entry sequence has finished.
  static inline const NotificationEvent MAIN_MENU_SEQUENCE_COMPLETED{"MainMenuSequenceCompleted"};
  // Posted by the settings menu after the community reward was granted.
  static inline const NotificationEvent DISCORD_BUTTON_CLICKED{"DiscordButtonClicked"};
  // Posted when the pre-game screen's start button is pressed.
  static inline const NotificationEvent MAIN_MENU_FIGHT_BUTTON_CLICKED{"MainMenuFightButtonClicked"};

  explicit ContextVariables(engine::CancellationTokenSource contextCancellation)
      : _cancellationTokenSource(std::move(contextCancellation)) {}

  std::string Name() const override { return "ContextVariables"; }
  bool IsInitialized() const override { return IsInitialized_; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  engine::Task<> OnSceneUnloadedAsync(std::string sceneName) override;
  engine::Task<> OnBeforeSceneLoadAsync(std::string sceneName) override;

  // The one-time community reward: 10 diamonds, once per player, from the
  // second chapter on (a player past the last chapter counts too). True when
  // it was granted now; `onBurstEnd` then runs when the diamonds have flown
  // to their counter. False grants nothing and runs nothing.
  bool ApplyDiscordRewards(std::function<void()> onBurstEnd);
  static constexpr int32_t kDiscordRewardDiamonds = 10;

 private:
  engine::CancellationTokenSource _cancellationTokenSource;
  bool IsInitialized_ = false;
};

namespace ContextVariablesExtensions {
ContextVariables* GetContextVariables();
}  // namespace ContextVariablesExtensions
