/*
 * Answers the tutorials' questions about the main menu and passes their actions on to it. Waking
 * installs the object as the port and merges the screen system's open and close events into one
 * true-or-false event for the pre-game screen; destruction uninstalls it. Each query looks the
 * menu up again.
 */
#include "game/meta/menu/screens/MainMenuTutorialPort.h"

#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "game/ui/tutorial/TutorialPort.h"

namespace {

bool IsPreGame(const UI::Screen* screen) { return dynamic_cast<const PreGameRootCanvasController*>(screen); }

}  // namespace

MainMenuScreen* MainMenuTutorialPort::Menu() const { return GetComponent<MainMenuScreen>(); }

void MainMenuTutorialPort::Awake() {
  TutorialPort<IMainMenuPort>::Install(this);
  MainMenuScreen* menu = Menu();
  // The port is already installed here, so without a screen system the queries still answer and
  // only the shown event stays silent.
  if (!menu || !menu->ScreenSystem()) return;
  _screenOpened = menu->ScreenSystem()->OnScreenOpened.Subscribe([this](UI::Screen* screen) {
    if (IsPreGame(screen)) _preGameScreenShown.Invoke(true);
  });
  _screenClosed = menu->ScreenSystem()->OnScreenClosed.Subscribe([this](UI::Screen* screen) {
    if (IsPreGame(screen)) _preGameScreenShown.Invoke(false);
  });
}

void MainMenuTutorialPort::OnDestroy() { TutorialPort<IMainMenuPort>::Uninstall(this); }

bool MainMenuTutorialPort::IsMainMenuOpen() const {
  const MainMenuScreen* menu = Menu();
  return menu && menu->GetGameObject().ActiveInHierarchy();
}

bool MainMenuTutorialPort::IsPreGameScreenOpen() const {
  const MainMenuScreen* menu = Menu();
  // IsMainMenuOpen comes first because it rules out a null menu before the dereference.
  return IsMainMenuOpen() && menu->ScreenSystem() && IsPreGame(menu->ScreenSystem()->CurrentScreen());
}

void MainMenuTutorialPort::SimulateClickOnTab(TabId tab, bool force) {
  if (MainMenuScreen* menu = Menu()) menu->SimulateClickOnTab(tab, force);
}

// Uses the fight button's own handler, so a call outside Pregame does nothing.
void MainMenuTutorialPort::StartFight() {
  if (auto* preGame = MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>())
    preGame->OnStartPressed();
}
