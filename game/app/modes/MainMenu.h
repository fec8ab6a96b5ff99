#pragma once
// The main-menu mode of the main scene. Entering it refreshes the daily
// chests, seeds the next battle and generates its fights, hands the tutorial
// engine the set of tutorials this player is due, opens the menu's screen and,
// for a player who has finished the first tutorial or won a level, starts the
// menu's entry sequence: what changed since the player last saw the menu,
// with the input blocked, ending in the Pregame state and posting its
// completion however its steps ended. A new player skips the menu: the first
// battle starts at once and its tutorials with it.
#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "game/app/modes/Mode.h"
#include "game/core/sequences/SequenceItem.h"

class MainMenuScreen;
class PreGameRootCanvasController;
struct TutorialSystemSO;

class MainMenu final : public Mode {
 public:
  // The tutorial sets, one per variant of the first-time experience (authored
  // with the scene; an absent one is never chosen).
  std::shared_ptr<const TutorialSystemSO> _defaultTutorial;
  std::shared_ptr<const TutorialSystemSO> _defaulTutoAbNewUpgrade;
  std::shared_ptr<const TutorialSystemSO> _abFtue;
  std::shared_ptr<const TutorialSystemSO> _upgradingPlayersTutorial;
  std::shared_ptr<const TutorialSystemSO> _gxpMigrationTutorial;
  std::shared_ptr<const TutorialSystemSO> _abFtueAbNewUpgrade;

  // Play: enters the battle mode with the current game mode's level
  // ("normal" or "boss" names the game mode for analytics). False when the
  // battle cannot start; an unplayable deck queues the incomplete-deck popup,
  // whose close opens the deck tab.
  bool PlayGame(const std::string& gameMode);
  bool PlayNormalGameplay() { return PlayGame("normal"); }
  // The boss screen's start: a battle in the boss mode made current there.
  bool PlayBossGameplay() { return PlayGame("boss"); }

  // The set this player's tutorials come from; null when the chosen one is absent.
  std::shared_ptr<const TutorialSystemSO> ChooseTutorialSet() const;
  // The entry sequence's steps for the player as things stand now (which
  // steps exist is decided here, not when they run).
  std::shared_ptr<SequenceItemList> BuildEntrySequence();

 protected:
  void OnEnterInternal() override;
  void OnExitInternal() override;

 private:
  void InitGameState();
  // The menu's screen, with the battle start bound to its fight button.
  void OpenMenuScreen();
  // A player who holds GXP from the upgrade system's test while it is off is
  // marked as in that cohort once, and its GXP counts as never collected.
  static void MigrateGxpCohort();
  // A player converted from the older game who is past the summon portal's
  // usual level gets the portal one level later than now, through the
  // upgrading players' tutorial, and no offers at this entry.
  void MigratePortalUnlock();
  void OpenPopupsThenPayoutAndRefreshUISequence();
  static void StartTutorials();

  engine::Ref<MainMenuScreen> _mainScreen;
  engine::Ref<PreGameRootCanvasController> _home;
  bool _showOffers = true;
  engine::Subscription _playPressed;
};
