#pragma once
// The tutorials' view of the main menu: whether it and its pre-game screen
// show, tab presses and the fight start. Lives on the menu's object and is
// installed for as long as the menu exists.
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/meta/menu/screens/IMainMenuPort.h"

class MainMenuScreen;

class MainMenuTutorialPort final : public engine::Behaviour, public IMainMenuPort {
 public:
  bool IsMainMenuOpen() const override;
  bool IsPreGameScreenOpen() const override;
  engine::Event<bool>& OnPreGameScreenShown() override { return _preGameScreenShown; }
  void SimulateClickOnTab(TabId tab, bool force) override;
  void StartFight() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  MainMenuScreen* Menu() const;

  engine::Event<bool> _preGameScreenShown;
  engine::Subscription _screenOpened, _screenClosed;
};
