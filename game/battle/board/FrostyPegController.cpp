/*
 * Arms the peg in the shop phase and freezes its gear when combat starts. StateChanged never
 * disarms it, so later combats freeze again whatever gear stands there.
 */
#include "game/battle/board/FrostyPegController.h"

#include "game/battle/board/GearController.h"
#include "game/battle/board/IceGearController.h"
#include "game/battle/flow/GameProgressManager.h"

void FrostyPegController::StateChanged(GameStateManager::GameState state) {
  if (state == GameStateManager::GameState::Store) {
    const GameProgressManager* progress = GameProgressManager::Instance();
    // Without a progress manager the fight counts as 0, so a peg waiting for fight 3 stays
    // unarmed.
    if ((progress ? progress->FightIndex : 0) >= WaveToActivate) SetPendingFallStatus(true);
  } else if (state == GameStateManager::GameState::Combat && pendingFreezeStatus) {
    FreezeThis();
  }
}

void FrostyPegController::FreezeThis() {
  GearController* gear = GearDisplay;
  if (gear && !gear->IsFrozen()) (void)IceGearController::FreezeUnder(iceGear, *gear);
}

void FrostyPegController::SetPendingFallStatus(bool status) {
  // Later shop phases repeat the same status; returning here spares a needless glow check.
  if (status == pendingFreezeStatus) return;
  pendingFreezeStatus = status;
  RecheckGlow();
}

bool FrostyPegController::ValidatePegGlow(GearController* gear) const {
  return pendingFreezeStatus && GearPeg::ValidatePegGlow(gear);
}
