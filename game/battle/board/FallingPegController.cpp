/*
 * Removes a peg in two steps, both on entering the shop phase. StateChanged first marks the peg in
 * the shop whose FightIndex equals WaveToActivate; at the next shop entry KillThis destroys the
 * peg and the gear on it.
 */
#include "game/battle/board/FallingPegController.h"

#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/flow/GameProgressManager.h"

void FallingPegController::StateChanged(GameStateManager::GameState state) {
  if (state != GameStateManager::GameState::Store || IsDestroyed()) return;
  if (pendingFallStatus) {
    KillThis();
    return;
  }
  const GameProgressManager* progress = GameProgressManager::Instance();
  // Without a progress manager the fight counts as 0, so a WaveToActivate of 0 still matches.
  if ((progress ? progress->FightIndex : 0) == WaveToActivate) SetPendingFallStatus(true);
}

void FallingPegController::KillThis() {
  stateSubscription.Reset();
  if (GearController* gear = GearDisplay) {
    gear->SetCurrentGearHolder(nullptr);
    engine::Object::Destroy(&gear->GetGameObject());
  }
  if (GearGridController* board = GearGridController::Instance()) board->RemovePeg(this);
  engine::Object::Destroy(&GetGameObject());
}

void FallingPegController::SetPendingFallStatus(bool status) {
  pendingFallStatus = status;
  RecheckGlow();
}

bool FallingPegController::ValidatePegGlow(GearController* gear) const {
  return pendingFallStatus && GearPeg::ValidatePegGlow(gear);
}
