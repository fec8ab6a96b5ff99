#pragma once
// The plain production gears: they spawn nothing and add their score value
// (`ProductionAddition`) to the chain they mesh into.
#include "game/battle/board/GearController.h"

class GearProductionController final : public GearController {
 public:
  GearType GetGearType() const override { return GearType::Producer; }
  bool CanBeFrozen() const override { return true; }
};
