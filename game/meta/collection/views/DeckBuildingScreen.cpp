/*
 * Hosts the deck tab: opening it puts the deck screen into the nested screen system and signals
 * that the menu scenery is covered, and closing it reverses both. An upgrade request branches on
 * remote configuration, to a popup over the deck in GXP mode or otherwise to a sub-screen whose
 * callback reopens the deck. Both gear popups hide the currencies when they open and restore them
 * when they close.
 */
#include "game/meta/collection/views/DeckBuildingScreen.h"

#include "game/meta/collection/upgrade/StandaloneScreens.h"
#include "game/meta/collection/upgrade/UpgradeScreen.h"
#include "game/meta/collection/views/CollectionViews.h"
#include "game/meta/collection/views/DeckScreen.h"
#include "game/meta/collection/views/GearUpgradePopups.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/TabsController.h"

namespace Items {

// The event is a local static, so it is constructed on first use whatever the order of static
// initialisation, and every instance of the screen shares it.
engine::Event<bool>& DeckBuildingScreen::MenuSceneryShown() {
  static engine::Event<bool> shown;
  return shown;
}

void DeckBuildingScreen::OnOpen() {
  ::UI::Screen::OnOpen();
  OpenDeck();
  MenuSceneryShown().Invoke(false);
}

void DeckBuildingScreen::OnClose() {
  MenuSceneryShown().Invoke(true);
  ::UI::Screen::OnClose();
  if (_subScreens) _subScreens->CloseCurrentScreen();
  if (TabsController* tabs = CollectionViews::MenuTabs()) tabs->FadeIn(true);
}

DeckScreen* DeckBuildingScreen::OpenDeck() { return _subScreens ? _subScreens->Open<DeckScreen>() : nullptr; }

UI::UpgradeScreen* DeckBuildingScreen::OpenUpgradeScreen() {
  return _subScreens ? _subScreens->Open<UI::UpgradeScreen>() : nullptr;
}

GearLevelupScreen* DeckBuildingScreen::OpenLevelup() {
  return _subScreens ? _subScreens->Open<GearLevelupScreen>() : nullptr;
}

GearRankupScreen* DeckBuildingScreen::OpenRankup() {
  return _subScreens ? _subScreens->Open<GearRankupScreen>() : nullptr;
}

// Looks the screen up with GetScreen rather than Open, so asking for the module does not switch
// the sub-screen.
ILevelupScreen* DeckBuildingScreen::GetLevelupScreen() const {
  auto* screen = _subScreens ? _subScreens->GetScreen<UI::UpgradeScreen>() : nullptr;
  return screen ? screen->GetModule<UI::LevelupModule>() : nullptr;
}

void DeckBuildingScreen::SetActiveCurrencies(bool active) {
  if (_currenciesRoot) _currenciesRoot->SetActive(active);
}

void DeckBuildingScreen::OpenUpgrade(std::shared_ptr<Gear> gear, DeckScreen& deck) {
  // The popup's callbacks run later, when either screen may be gone. They therefore hold Refs and
  // test them before use, while the gear is kept alive by its shared pointer.
  engine::Ref<DeckBuildingScreen> self(this);
  engine::Ref<DeckScreen> deckScreen(&deck);
  if (CollectionViews::IsGxpMode()) {
    // The fixed id lets DeckScreen::OpenNextGearInDirection close this popup before it opens one
    // for the neighbouring gear.
    Popup::New<GearUpgradePopup>(kUpgradePopupId)
        .SetBackdrop(BackdropUsage::TriggerEvent)
        .OnOpen([self, deckScreen, gear](GearUpgradePopup* popup) {
          popup->Initialize(
              gear, [deckScreen] { if (deckScreen) deckScreen->OpenNextGearUpgrade(); },
              [deckScreen] { if (deckScreen) deckScreen->OpenPrevGearUpgrade(); });
          if (self) self->SetActiveCurrencies(false);
        })
        .OnClose([self](GearUpgradePopup*) {
          if (self) self->SetActiveCurrencies(true);
        });
    return;
  }
  UI::UpgradeScreen* screen = OpenUpgradeScreen();
  if (!screen) return;
  screen->Initialize(gear, [self] {
    if (self) self->OpenDeck();
  });
}

void DeckBuildingScreen::OpenBreakPopup(std::shared_ptr<Gear> gear, std::function<void()> onBreak) {
  engine::Ref<DeckBuildingScreen> self(this);
  Popup::New<BreakGearPopup>()
      .SetBackdrop(BackdropUsage::TriggerEvent)
      .OnOpen([self, gear, onBreak](BreakGearPopup* popup) {
        popup->Initialize(gear, onBreak);
        if (self) self->SetActiveCurrencies(false);
      })
      .OnClose([self](BreakGearPopup*) {
        if (self) self->SetActiveCurrencies(true);
      });
}

void IncompleteDeckPopup::Awake() {
  if (_close) _click = _close->onClick.Subscribe([this] { Close(); });
}

}  // namespace Items
