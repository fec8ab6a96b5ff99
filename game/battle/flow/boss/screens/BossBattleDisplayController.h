#pragma once
// The display of one boss on the boss battle screen: its state, and the Play
// flow up to the start of its battle. In ticket mode Play spends the ticket
// cost of the boss's next level, shows the transition popup, covers the
// screen with a pseudo transition and starts the mission in the boss mode;
// a start the menu refuses gives the tickets back and puts the chapter mode
// back. In classic mode the battle is free and starts at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/CanvasGroup.h"

class BossBattleCanvasController;
class BossDisplayBackground;
class BossDisplayComingSoonRoot;
class BossDisplayDeckButton;
class BossDisplayHardMode;
class BossDisplayLockedInfoText;
class BossDisplayLockedTimer;
class BossDisplayMissionPanel;
class BossDisplayPlayButtons;
class BossDisplaySprite;
class BossDisplayText;
class BossDisplayTopCurrencySection;
class BossMenuRewardView;
class BossModeRestoreTimer;
class BossModeSpeechBubble;
class PowerPanelView;
class BossMissionSO;
class BossModeService;
class Timer;

enum class BossUIState : int32_t { Locked = 0, LockedTimer = 1, Unlocked = 2, Maxed = 3, Foreshadowed = 4 };

class BossBattleDisplayController final : public engine::Behaviour {
 public:
  static constexpr float kPseudoTransitionSeconds = 1.5f;
  // Set by the template: made non-interactable while a battle starts.
  engine::Ref<engine::CanvasGroup> _inputGroup;
  engine::Ref<BossModeRestoreTimer> _bossModeRestoreTimer;
  // The parts, refreshed in this order.
  engine::Ref<BossDisplayText> _displayText;
  engine::Ref<BossDisplaySprite> _displaySprite;
  engine::Ref<BossDisplayBackground> _displayBackground;
  engine::Ref<BossDisplayLockedTimer> _lockedTimer;
  engine::Ref<BossMenuRewardView> _rewardView;
  engine::Ref<BossDisplayMissionPanel> _missionPanel;
  engine::Ref<PowerPanelView> _powerPanelView;
  engine::Ref<BossModeSpeechBubble> _speechBubble;
  engine::Ref<BossDisplayLockedInfoText> _lockedInfoText;
  engine::Ref<BossDisplayComingSoonRoot> _comingSoonRoot;
  engine::Ref<BossDisplayPlayButtons> _playButtons;
  engine::Ref<BossDisplayHardMode> _hardMode;
  engine::Ref<BossDisplayTopCurrencySection> _topCurrencySection;
  engine::Ref<BossDisplayDeckButton> _deckButton;
  // The screen it is shown on, closed when the incomplete-deck popup sends the player to the deck.
  engine::Ref<BossBattleCanvasController> _bossBattleCanvasController;
  // Played when Play is refused.
  engine::Ref<engine::AudioSource> lockedPlaySource;

  // Shows a boss: stores it and computes its state.
  void SetDisplay(const BossMissionSO& mission);
  // Starts a battle in the game mode then current; false when it cannot start.
  void SetOnBossBattleStartedCallback(std::function<bool()> callback) { _onBossBattleStartedCallback = std::move(callback); }
  const BossMissionSO* CurrentBossMission() const { return _bossMission; }
  BossUIState State() const { return _bossUIState; }

  // A press of the shown Play, locked or max button: starts the Play flow,
  // or refuses it.
  void OnPlayPressed();

  engine::Event<const BossMissionSO&>& BossLevelChanged() { return _bossLevelChanged; }
  // True when a battle is being started, false when Play was refused.
  engine::Event<bool>& PlayButtonPressed() { return _playButtonPressed; }

 protected:
  void OnEnable() override;
  void OnDisable() override { _clicks.clear(); }
  void OnDestroy() override { _lockTimerUpdated.Reset(); }

 private:
  void BindButtons();
  // Classic mode: the shown boss's lock countdown, followed until it ends.
  void InitializeBossModeTimer();
  void OnBossModeTimerUpdatedCallback(Timer& timer);
  void ComputeState();
  void RefreshGraphics();
  // Ticket mode: the result of the ticket payment.
  void OnPlayPressedTicketMode(bool success, int32_t spent);
  void StartBattle(int32_t spent);
  void StartMission(int32_t spent);
  // The current mode's level and fights, set up again.
  static void SetUpCurrentMode();
  BossModeService* Service() const;

  const BossMissionSO* _bossMission = nullptr;
  BossUIState _bossUIState = BossUIState::Unlocked;
  std::function<bool()> _onBossBattleStartedCallback;
  engine::Event<const BossMissionSO&> _bossLevelChanged;
  engine::Event<bool> _playButtonPressed;
  std::vector<engine::Subscription> _clicks;
  std::shared_ptr<Timer> _bossModeTimer;
  engine::Subscription _lockTimerUpdated;
};
