#pragma once
// What the tutorials ask of the main menu: whether it is the open screen,
// whether its pre-game screen is open (and the event of it opening, true, or
// closing, false), opening a tab as its button would (`force`: even a locked
// one), and the pre-game screen's fight button.
#include "engine/event/Event.h"
#include "game/ui/screens/Tab.h"

class IMainMenuPort {
 public:
  virtual ~IMainMenuPort() = default;
  virtual bool IsMainMenuOpen() const = 0;
  virtual bool IsPreGameScreenOpen() const = 0;
  virtual engine::Event<bool>& OnPreGameScreenShown() = 0;
  virtual void SimulateClickOnTab(TabId tab, bool force) = 0;
  virtual void StartFight() = 0;
};
