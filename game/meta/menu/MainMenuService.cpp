/*
 * Decides whether the player should be reminded of an unfinished deck, and queues the popup that
 * leads to the deck tab. Both methods are static and keep no state: the answer is worked out
 * afresh from the gear service at each call.
 */
#include "game/meta/menu/MainMenuService.h"

#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/views/DeckBuildingScreen.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/ui/screens/PopupSystem.h"

bool MainMenuService::HasIncompletedDeck() {
  const GearService* gears = ContextLookup::Find<GearService>();
  if (!gears || !gears->IsInitialized()) return false;
  const GearDeckbuilding& deck = gears->Deckbuilding();
  // A playable deck is never reported. An unplayable one is excused only when slot restrictions
  // are ignored and IsDeckNotCompleted is false as well.
  return !deck.CanPlay() && !(gears->IgnoreDeckSlotRestrictions() && !deck.IsDeckNotCompleted());
}

bool MainMenuService::TryOpenIncompleteDeckPopup(MainMenuScreen& mainMenuScreen, std::function<void()> onDeckOpened) {
  if (!HasIncompletedDeck()) return false;
  engine::Ref<MainMenuScreen> screen = &mainMenuScreen;
  Popup::New<Items::IncompleteDeckPopup>()
      .SetBackdrop(BackdropUsage::TriggerEvent)
      .OnClose([screen, onDeckOpened = std::move(onDeckOpened)](Items::IncompleteDeckPopup*) {
        // This runs when the popup closes, so the screen may be gone by then; onDeckOpened is
        // called either way.
        if (screen) screen->SimulateClickOnTab(TabId::Deck, false);
        if (onDeckOpened) onDeckOpened();
      });
  return true;
}
