#pragma once
// The main-menu mode of the main scene. Entering it seeds the next battle and
// generates its fights, then, for a player who has finished the first
// tutorial or won a level, starts the menu's entry sequence, which shows what
// changed since the player last saw the menu with the input blocked, ends in
// the Pregame state and posts its completion however its steps ended. A new
// player skips the menu: the first battle starts at once.
#include <memory>
#include <string>

#include "game/app/modes/Mode.h"
#include "engine/event/Event.h"
#include "game/app/sequences/SequenceItem.h"

class MainMenu final : public Mode {
 public:
  // Play: enters the battle mode with the current game mode's level
  // ("normal" or "boss" names the game mode for analytics). False when the
  // battle cannot start.
  bool PlayGame(const std::string& gameMode);
  bool PlayNormalGameplay() { return PlayGame("normal"); }
  // The boss screen's start: a battle in the boss mode made current there.
  bool PlayBossGameplay() { return PlayGame("boss"); }

 protected:
  void OnEnterInternal() override;
  void OnExitInternal() override;

 private:
  void InitGameState();
  // The menu's screen, with the battle start bound to its fight button.
  void OpenMenuScreen();
  // A player converted from the older game who is past the summon portal's
  // usual level gets the portal one level later than now, through the
  // upgrading players' tutorial.
  static void MigratePortalUnlock();
  void OpenPopupsThenPayoutAndRefreshUISequence();

  engine::Subscription _playPressed;
};
