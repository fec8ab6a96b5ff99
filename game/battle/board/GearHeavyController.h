#pragma once
// A gear that refuses to turn, and passes no turn on, until its chain is
// driven hard enough: the spinners' drive of the chain beyond it (how the
// board would rate production there) must reach `requiredWeight`. Until then
// it blocks its own rotation and scores nothing. It weighs itself again after
// every board change and once more in the step after, when the chain it
// unblocked or cut has settled.
#include <cstdint>
#include <string>

#include "game/battle/board/GearController.h"
#include "game/battle/board/GearSpawnerController.h"

class GearHeavyController final : public GearController, public IGearProductionUpdater {
 public:
  float requiredWeight = 5;  // template value

  GearType GetGearType() const override { return GearType::Producer; }
  bool CanBeFrozen() const override { return true; }
  void CheckVariableStates() override;
  void SimulationStep(float dt) override;
  void TriggerPendingValueUpdate() override { pendingValueUpdate = true; }

  // Weighs the chain and blocks or frees the gear.
  void Check();
  float TargetProgress01() const { return targetProgress01; }
  bool ActiveObjectShown() const { return targetProgress01 >= 1; }
  // The eased fill as a whole percentage ("5%").
  const std::string& FillPercentText() const { return fillPercentText; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  float scoreValueBase = 0;
  float targetProgress01 = 0;
  float fillSlider = 0;
  std::string fillPercentText = "0%";
  bool pendingValueUpdate = true;
  bool recheckNextStep = false;
  bool blocked = false;
};
