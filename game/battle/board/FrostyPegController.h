#pragma once
// A peg that, from the shop phase of its fight on, warns and then freezes
// the gear standing on it at the start of every combat. A gear already
// frozen gets no second ice: one block at a time.
// Information: one token, the first fight index of the warning.
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "game/battle/board/FightActivatedPeg.h"

class FrostyPegController final : public FightActivatedPeg {
 public:
  std::string iceGear = "Board/Pieces/Ice";  // the ice-block template

  void StateChanged(GameStateManager::GameState state) override;
  void FreezeThis();
  void SetPendingFallStatus(bool status);
  bool PendingFreezeStatus() const { return pendingFreezeStatus; }

  bool ValidatePegGlow(GearController* gear) const override;

 protected:

 private:
  bool pendingFreezeStatus = false;
};
