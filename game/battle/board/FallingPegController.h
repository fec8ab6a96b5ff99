#pragma once
// A peg that warns in the shop phase of its fight and falls off the board,
// with the gear standing on it, at the next shop phase. The fallen cell is a
// hole: the board forgets the peg and raises its change events.
// Information: one token, the fight index of the warning.
#include <vector>

#include "engine/event/Event.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/ICustomGearInformationReceiver.h"
#include "game/battle/flow/GameStateManager.h"

class FallingPegController final : public GearPeg, public ICustomGearInformationReceiver {
 public:
  int32_t WaveToActivate = 0;

  void InformationReceived(const std::vector<std::string>& information, GearPeg* peg) override;
  void StateChanged(GameStateManager::GameState state);
  void KillThis();
  void SetPendingFallStatus(bool status);
  bool PendingFallStatus() const { return pendingFallStatus; }

  bool ValidatePegGlow(GearController* gear) const override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool pendingFallStatus = false;
  engine::Subscription stateSubscription;
};
