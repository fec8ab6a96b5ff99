#pragma once
// A gear that falls off the board after `numberRotationsRequired` rotation
// steps received from a neighbouring gear during fights; steps in the shop
// phase do not count.
#include <cstdint>
#include <string>

#include "game/battle/board/GearController.h"

class GearBreakableController final : public GearController {
 public:
  int32_t numberRotationsRequired = 10;  // template value

  GearType GetGearType() const override { return GearType::Producer; }
  bool CanBeFrozen() const override { return true; }
  void Rotate(float rotation, GearPeg* startingPeg, GearPeg* previousPeg) override;
  void StateChanged(GameState state) override;

  int32_t NumberRotations() const { return numberRotations; }
  float TargetProgress01() const { return targetProgress01; }
  // The warning look while the battle is not fighting.
  bool NegativeActive() const { return negativeActive; }
  // The eased fill as a whole percentage, cut down ("45%").
  const std::string& FillPercentText() const { return fillPercentText; }

 protected:
  void Start() override;
  void Update() override;

 private:
  int32_t numberRotations = 0;
  float targetProgress01 = 0;
  float fillSlider = 0;
  std::string fillPercentText = "0%";
  bool negativeActive = true;
};
