#pragma once
// The home tab of the main menu: the fight button, which hands over to the
// main-menu mode (the elite fight button instead when the daily chest is on
// and the level has an elite), the mission panel of the current chapter, the
// preview of the next level's rewards, the daily-chest strip and the entries
// to settings and the player's profile.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/views/MenuRewardView.h"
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
  engine::Ref<MenuRewardView> _menuRewardView;
  engine::Ref<engine::GameObject> chestRewardDisplay;  // hidden when the screen is created
  engine::Ref<engine::Component> _dailyChestView;      // the strip, when the daily chest plugged one in
  engine::Ref<engine::Button> _normalButtonFight;
  engine::Ref<engine::Button> _eliteButtonFight;
  engine::Ref<engine::Image> _eliteFightIcon;  // the elite enemy's head
  engine::Ref<engine::GameObject> _playerProfileRoot;
  engine::Ref<engine::Button> _settingsButton;

  // Raised by a fight press in the Pregame state; the main-menu mode starts the battle on it.
  engine::Event<> OnPlayButtonPressed;

  // The fight button's handler (also the tutorial's and the cheats'). Once per
  // stay in Pregame: a second press before the state changes does nothing.
  void OnStartPressed();
  // The settings popup in its menu form.
  void OnSettingsButtonClicked();
  // Every entry into the menu: the screen outlives the battles, so what it
  // shows of the progress (the mission panel, the next level's rewards) is
  // read again, as when it was built.
  void OnMenuEntered();
  void UpdateMainMissionPanel();
  // With the daily chest on: the elite fight button, with the elite's head,
  // when the current level has an elite fight, else the normal one. With it
  // off the buttons are left as they are.
  void SetupFightButton();
  void RefreshMenuRewardView();

 protected:
  void Awake() override;
  void OnOpen() override;

 private:
  engine::Subscription _fightClick, _eliteClick, _settingsClick;
  engine::Subscription _stateChanged;  // held from a fight press until the state changes
};
