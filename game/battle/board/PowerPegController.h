#pragma once
// A peg that, from a given fight on, boosts the producing gear standing on
// it: in the first shop phase whose fight index reaches `WaveToActivate` it
// turns on for the rest of the battle, and from then every producing gear
// that arrives on it gets a power buff, cleared again when the gear changes.
// Information: one token, the fight index from which it activates.
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/ICustomGearInformationReceiver.h"
#include "game/battle/flow/GameStateManager.h"

class BoostController;

class PowerPegController final : public GearPeg, public ICustomGearInformationReceiver {
 public:
  std::string powerBuffController = "Board/Buffs/PowerBuff";  // the buff template
  int32_t WaveToActivate = 0;

  void InformationReceived(const std::vector<std::string>& information, GearPeg* peg) override;
  void SetPowerPegStatus(bool status);
  bool PowerPegStatus() const { return powerPegStatus; }
  void StateChanged(GameStateManager::GameState state);
  void OnOnGearChanged(GearController* gear);
  BoostController* ActiveBuff() const { return activeBuffController.Get(); }

  bool ValidatePegGlow(GearController* gear) const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<BoostController> activeBuffController;
  engine::Ref<GearController> previousGearController;
  bool powerPegStatus = false;
  engine::Subscription gearSubscription;
  engine::Subscription stateSubscription;
};
