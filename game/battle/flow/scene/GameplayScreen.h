#pragma once
// The battle screen: the HUD displays under it, the pause and settings
// buttons, and the
// diamond and skip-ticket counters, each shown while at least one thing on
// the board (a shop slot, a gem-priced gear) offers a price in it.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "game/ui/screens/Screen.h"

class GameplayScreen final : public UI::Screen {
 public:
  // Set by the template.
  engine::Ref<engine::Animator> diamondDisplayAnimator;
  engine::Ref<engine::Animator> skipTicketDisplayAnimator;
  engine::Ref<engine::Button> pauseButton;
  engine::Ref<engine::Button> settingsButton;

  // Adding an object twice, or removing one that is not there, does nothing.
  void AddDiamondDisplayEnforcer(const void* enforcer);
  void RemoveDiamondDisplayEnforcer(const void* enforcer);
  void AddSkipTicketDisplayEnforcer(const void* enforcer);
  void RemoveSkipTicketDisplayEnforcer(const void* enforcer);
  // Opens the pause popup.
  void OnPauseButtonClicked();
  // Opens the settings popup in its battle form (the battle paused, the run's end offered).
  void OnSettingsButtonClicked();

 protected:
  void Awake() override;
  // The device's back button (Escape) opens the pause popup in every phase of
  // the battle, unless something over the battle took it first this frame
  // (an open popup) or the battle is paused already.
  void LateUpdate() override;

 private:
  static void Add(std::vector<const void*>& enforcers, engine::Animator* animator, const void* enforcer);
  static void Remove(std::vector<const void*>& enforcers, engine::Animator* animator, const void* enforcer);

  std::vector<const void*> allDiamondDisplayEnforcers;
  std::vector<const void*> allSkipTicketDisplayEnforcers;
  engine::Subscription _pauseClick, _settingsClick;
};

// On each of the battle screen's currency counters: while its show animation
// runs ("Active"), the row of counters is laid out again each frame, so the
// others move aside as it grows in and close up as it goes.
class InGameCurrencyDisplayLayoutRebuilderHelper final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::LayoutGroup> layoutGroup;

 protected:
  // After the frame's animation update.
  void LateUpdate() override;

 private:
  static inline const int32_t activeHash = engine::Animator::StringToHash("Active");
};
