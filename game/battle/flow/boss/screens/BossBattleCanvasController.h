#pragma once
// The boss battle screen, a screen of the main menu: one boss at a time,
// paged left and right through the boss list, with the display that runs its
// Play flow; its return button leads back to the boss selection screen. A
// page change makes the screen non-interactable for 0.2 s of game time;
// closing or re-enabling the screen in between gives the input back at once.
#include <cstdint>
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/battle/flow/boss/screens/BossBattleDisplayController.h"
#include "game/meta/menu/leaderboards/LeaderboardSettings.h"
#include "game/ui/screens/Screen.h"

class MainMenuScreen;

class BossBattleCanvasController final : public UI::Screen {
 public:
  static constexpr float kChangeSeconds = 0.2f;
  // Set by the template.
  engine::Ref<BossBattleDisplayController> bossBattleDisplay;
  engine::Ref<engine::GameObject> rightArrowRoot;
  engine::Ref<engine::GameObject> leftArrowRoot;
  engine::Ref<engine::CanvasGroup> _inputGroup;
  engine::Ref<engine::Button> _closeButton;
  // Shown while leaderboards are on; its button opens the boss leaderboard.
  engine::Ref<engine::GameObject> _leaderboardButton;
  LeaderboardSettings _leaderboardSettings{"boss_killed_leaderboard", 50, "tab_bosses", "icon_boss"};

  // The boss shown next (its index in the list, 0 when absent).
  void SetBossMission(const BossMissionSO& mission);
  void SetOnBossBattleStartedCallback(std::function<bool()> callback);
  void OnRightPressed() { StartChange(_displayOn + 1); }
  void OnLeftPressed() { StartChange(_displayOn - 1); }
  int32_t DisplayOn() const { return _displayOn; }
  // The menu was entered: after a boss battle started here, the boss tab
  // opens with this screen on the boss just played.
  void OnMenuEntered(MainMenuScreen& menu);
  // Back to the boss selection screen, with the menu's tab bar.
  void OnReturnButtonPressedCallback();
  // Opens the leaderboard popup on the boss leaderboard; nothing without a server session.
  void OnLeaderboardButtonClicked();

 protected:
  void OnEnable() override;
  void OnOpen() override;
  void OnClose() override;
  void Update() override;

 private:
  void SetBossDisplay(int32_t index);
  void StartChange(int32_t index);
  void SetInteractable(bool value);

  int32_t _displayOn = 0;
  bool _battleStarted = false;
  float _changeLeft = 0;
  engine::Subscription _returnClicked, _leaderboardClicked;
};
