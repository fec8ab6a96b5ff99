#pragma once
// The main-menu tabs: each an access button and a screen, switched by the
// tabs controller; a tab shows its state through its animator's bool "Active".
#include <cstdint>

#include "engine/anim/Animator.h"
#include "game/ui/screens/AccessControlButton.h"
#include "game/ui/screens/Screen.h"

enum class TabId : int32_t {
  Root = 0,
  Skill = 1,
  Team = 2,
  Boss = 3,
  TrickleGear = 4,
  CustomGears = 5,
  IAPShop = 6,
  Blessings = 8,
  Gacha = 9,
  Deck = 10,
};

class Tab : public engine::Behaviour {
 public:
  static int32_t ACTIVE_HASH();    // the parameter "Active"
  static int32_t ACTIVATE_HASH();  // the state "Activate"

  // Set by the template.
  TabId Id = TabId::Root;
  engine::Ref<UI::Screen> Screen;
  engine::Ref<AccessControlButton> Button;
  engine::Ref<engine::Animator> _animator;
  engine::Event<> onTabOpened;
  engine::Event<> onTabClosed;

  // Raises opened or closed, sets "Active"; an instant change jumps to the
  // end of "Activate" for either status.
  void SetActiveStatus(bool status, bool instant = false);
  void AddToParentTabController();
};

// The badge of a tab: something new waits behind it.
class TabNotifier : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _notif;
  engine::Ref<engine::GameObject> _shine;
  void SetActive(bool active);
};
