/*
 * Answers from the gear service's current deck, looked up again on each call, so no result is kept
 * here.
 */
#include "game/app/modes/MainMenuService.h"

#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"

bool MainMenuService::HasIncompletedDeck() {
  const GearService* gears = ContextLookup::Find<GearService>();
  if (!gears || !gears->IsInitialized()) return false;
  const GearDeckbuilding& deck = gears->Deckbuilding();
  return !deck.CanPlay() && !(gears->IgnoreDeckSlotRestrictions() && !deck.IsDeckNotCompleted());
}
