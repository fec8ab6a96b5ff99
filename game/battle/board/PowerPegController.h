#pragma once
// A peg that, from a given fight on, boosts the producing gear standing on
// it: in the first shop phase whose fight index reaches `WaveToActivate` it
// turns on for the rest of the battle, and from then every producing gear
// that arrives on it gets a power buff, cleared again when the gear changes.
// While on, a tap on it shows its warning hint.
// Information: one token, the fight index from which it activates.
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "game/battle/board/FightActivatedPeg.h"

class BoostController;
class PegWarningController;

class PowerPegController final : public FightActivatedPeg {
 public:
  std::string powerBuffController = "Board/Buffs/PowerBuff";  // the buff template

  void SetPowerPegStatus(bool status);
  bool PowerPegStatus() const { return powerPegStatus; }
  void StateChanged(GameStateManager::GameState state) override;
  void OnOnGearChanged(GearController* gear);
  BoostController* ActiveBuff() const { return activeBuffController.Get(); }
  PegWarningController* PegWarning() const { return pegWarningObject.Get(); }

  bool ValidatePegGlow(GearController* gear) const override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<PegWarningController> pegWarningObject;
  engine::Ref<BoostController> activeBuffController;
  engine::Ref<GearController> previousGearController;
  bool powerPegStatus = false;
  engine::Subscription gearSubscription;
};
