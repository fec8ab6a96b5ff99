#pragma once
// The main-menu mode of the main scene. Entering it prepares the menu and
// starts the menu's entry sequence, which shows what changed since the player
// last saw the menu with the input blocked, and posts its completion however
// its steps ended.
#include <memory>

#include "game/app/modes/Mode.h"
#include "game/app/sequences/SequenceItem.h"

class MainMenu final : public Mode {
 protected:
  void OnEnterInternal() override;
  void OnExitInternal() override;

 private:
  void InitGameState();
  void OpenPopupsThenPayoutAndRefreshUISequence();
};
