#pragma once
// The plain production gears: they spawn nothing and add their score value
// (`ProductionAddition`) to the chain they mesh into. The negative one takes
// score away and can never be frozen.
#include "game/battle/board/GearController.h"

class GearProductionController final : public GearController {
 public:
  GearType GetGearType() const override { return GearType::Producer; }
  bool CanBeFrozen() const override { return true; }
};

class GearNegativeOneController final : public GearController {
 public:
  GearType GetGearType() const override { return GearType::Producer; }
  bool CanBeFrozen() const override { return false; }
};
