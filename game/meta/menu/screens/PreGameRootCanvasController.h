#pragma once
// The home tab of the main menu: the fight button, which hands over to the
// main-menu mode, and the mission panel of the current chapter.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/screens/Screen.h"
#include "game/ui/widgets/UIProgressBar.h"

// The chapter's title, its mission counter and a bar of the levels done.
class MainMissionPanel final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _chapterNameText;
  engine::Ref<UIProgressBar> _progressBar;
  engine::Ref<engine::Text> _missionProgressText;

  void Initialize();
  // After a won battle: the bar moves on from the previous level to this one.
  void SetProgressBar();

 private:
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
