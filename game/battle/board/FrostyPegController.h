#pragma once
// A peg that, from the shop phase of its fight on, warns and then freezes
// the gear standing on it at the start of every combat. A gear already
// frozen gets no second ice: one block at a time.
// Information: one token, the first fight index of the warning.
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/ICustomGearInformationReceiver.h"
#include "game/battle/flow/GameStateManager.h"

class FrostyPegController final : public GearPeg, public ICustomGearInformationReceiver {
 public:
  std::string iceGear = "Board/Pieces/Ice";  // the ice-block template
  int32_t WaveToActivate = 0;

  void InformationReceived(const std::vector<std::string>& information, GearPeg* peg) override;
  void StateChanged(GameStateManager::GameState state);
  void FreezeThis();
  void SetPendingFallStatus(bool status);
  bool PendingFreezeStatus() const { return pendingFreezeStatus; }

  bool ValidatePegGlow(GearController* gear) const override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool pendingFreezeStatus = false;
  engine::Subscription stateSubscription;
};
