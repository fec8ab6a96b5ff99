#pragma once
// The home tab of the main menu: the fight button, which hands over to the
// main-menu mode, and the mission panel of the current chapter.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/Screen.h"
#include "game/ui/widgets/UIProgressBar.h"

// The chapter's title, its mission counter, a bar of the levels done and the
// chapter chest's button. For a new player (level counter below 4) the chest
// button ignores taps for 3 s after each showing of the panel, so the taps
// that closed the popups before it do not open the chest.
class MainMissionPanel final : public engine::Behaviour {
 public:
  static constexpr float ButtonCooldownDuration = 3.0f;  // unscaled seconds
  static constexpr const char* ChestButtonCooldownId = "MainMissionPanel_ChestButtonCooldown";

  // Set by the template.
  engine::Ref<engine::Text> _chapterNameText;
  engine::Ref<UIProgressBar> _progressBar;
  engine::Ref<engine::Text> _missionProgressText;
  engine::Ref<engine::Button> _chestButton;

  void Initialize();
  // After a won battle: the bar moves on from the previous level to this one.
  void SetProgressBar();
  void OnChestButtonClicked();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  bool _buttonInCooldown = false;
  engine::Subscription _chestClick;

  struct Levels {
    int32_t level = 0;
    int32_t total = 0;
    int32_t lastCombatState = -1;
  };
  static Levels Current();
};

class PreGameRootCanvasController final : public UI::Screen {
 public:
  // Set by the template.
  engine::Ref<MainMissionPanel> _mainMissionPanel;
  engine::Ref<engine::Button> _normalButtonFight;

  // Raised by a fight press in the Pregame state; the main-menu mode starts the battle on it.
  engine::Event<> OnPlayButtonPressed;

  // The fight button's handler (also the tutorial's and the cheats'). Once per
  // stay in Pregame: a second press before the state changes does nothing.
  void OnStartPressed();
  void UpdateMainMissionPanel();

 protected:
  void Awake() override;

 private:
  engine::Subscription _fightClick;
  engine::Subscription _stateChanged;  // held from a fight press until the state changes
};
