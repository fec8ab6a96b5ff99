#pragma once
// A gear that multiplies the score of the chain it meshes into; it is folded
// after every other gear of the chain, so it scales their sum.
#include <string>

#include "game/battle/board/GearController.h"

class MultiplierGearController final : public GearController {
 public:
  MultiplierComponent MultiplierData;  // balancing, read at creation

  int32_t CalculationPrioirtyHigherFirst() const override { return -99; }
  GearType GetGearType() const override { return GearType::Producer; }
  bool CanBeFrozen() const override { return true; }
  float GetScoreValue(float currentScoreValue) const override {
    return MultiplierData.MultiplierValue * currentScoreValue;
  }
  // "x" and the value in the shortest general form ("x1.5", "x2").
  std::string GetProductionDisplayString() const override;

 protected:
  void Awake() override;
};
