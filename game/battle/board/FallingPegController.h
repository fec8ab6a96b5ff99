#pragma once
// A peg that warns in the shop phase of its fight and falls off the board,
// with the gear standing on it, at the next shop phase. The fallen cell is a
// hole: the board forgets the peg and raises its change events.
// Information: one token, the fight index of the warning.
#include <vector>

#include "engine/event/Event.h"
#include "game/battle/board/FightActivatedPeg.h"

class FallingPegController final : public FightActivatedPeg {
 public:

  void StateChanged(GameStateManager::GameState state) override;
  void KillThis();
  void SetPendingFallStatus(bool status);
  bool PendingFallStatus() const { return pendingFallStatus; }

  bool ValidatePegGlow(GearController* gear) const override;

 protected:

 private:
  bool pendingFallStatus = false;
};
