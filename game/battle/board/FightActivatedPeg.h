#pragma once
// A peg that acts from a given fight on. Its information is one token, the
// fight index, and from its start it follows the battle's state changes.
#include <vector>

#include "engine/event/Event.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/ICustomGearInformationReceiver.h"
#include "game/battle/flow/GameStateManager.h"

class FightActivatedPeg : public GearPeg, public ICustomGearInformationReceiver {
 public:
  int32_t WaveToActivate = 0;

  // Reads the fight index (a bad one rejects the peg), then judges the current state at once.
  void InformationReceived(const std::vector<std::string>& information, GearPeg* peg) final;
  virtual void StateChanged(GameStateManager::GameState state) = 0;

 protected:
  void Start() override;
  void OnDestroy() override;

  engine::Subscription stateSubscription;
};
