#pragma once
// The deck tab of the main menu: a screen holding a small screen system of
// its own whose first screen is the deck screen. It opens the gear popups of
// the tab (upgrade, break) and hides the tab's currencies while they are open.
// IncompleteDeckPopup sends the player to this tab before a fight with an
// incomplete deck.
#include <functional>
#include <memory>

#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "game/meta/collection/Gear.h"
#include "game/ui/screens/Popup.h"
#include "game/ui/screens/Screen.h"
#include "game/ui/screens/ScreenSystem.h"

namespace Items {

class DeckScreen;
class GearLevelupScreen;
class GearRankupScreen;
class ILevelupScreen;
namespace UI {
class UpgradeScreen;
}

class DeckBuildingScreen : public ::UI::Screen {
 public:
  static constexpr const char* kTemplatePath = "Views/Screens/DeckBuildingScreen";
  static constexpr const char* kUpgradePopupId = "upgrade";

  // Set by the template.
  engine::Ref<ScreenSystem> _subScreens;
  engine::Ref<engine::GameObject> _currenciesRoot;

  ScreenSystem* SubScreens() const { return _subScreens.Get(); }
  DeckScreen* OpenDeck();
  // Open the sub-screen and return it; its caller initialises it for a gear.
  UI::UpgradeScreen* OpenUpgradeScreen();
  GearLevelupScreen* OpenLevelup();
  GearRankupScreen* OpenRankup();
  // The sacrifice screen's level-up module, for the tutorials; null without one.
  ILevelupScreen* GetLevelupScreen() const;
  void SetActiveCurrencies(bool active);
  // The upgrade front end chosen by remote configuration for the gear (held
  // here: opening a sub-screen closes the deck screen, which forgets its selection).
  void OpenUpgrade(std::shared_ptr<Gear> gear, DeckScreen& deck);
  // Breaking the gear into GXP; `onBreak` runs when it broke.
  void OpenBreakPopup(std::shared_ptr<Gear> gear, std::function<void()> onBreak);
  // The camp and the chapter's scenery stand behind the menu: raised with
  // false when the deck opens over them and with true when it closes.
  static engine::Event<bool>& MenuSceneryShown();

 protected:
  void OnOpen() override;
  void OnClose() override;
};

class IncompleteDeckPopup : public Popup {
 public:
  engine::Ref<engine::Button> _close;  // set by the template

 protected:
  void Awake() override;

 private:
  engine::Subscription _click;
};

}  // namespace Items
