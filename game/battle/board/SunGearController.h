#pragma once
// A gear whose score grows with the battle: it adds 10 % of its base score to
// its chain at first, and 15 points more at the start of every shop phase
// after it was made, up to its whole base score. The growth lives with the
// gear object: a bought sun starts over, a merged sun keeps the larger growth
// of the two it was made from.
#include <string>

#include "game/battle/board/GearController.h"

class SunGearController final : public GearController {
 public:
  // Template values, shares of the base score.
  float percentGainPerLevel = 0.15f;
  float startingPercent = 0.1f;

  float percentAdded = 0;

  GearType GetGearType() const override { return GearType::Producer; }
  bool CanBeFrozen() const override { return true; }
  // The score as the board shows scores: times 4, at most one decimal ("0.8", "2").
  std::string GetProductionDisplayString() const override;
  void OnMerge(GearController* newGear, GearController* gear1, GearController* gear2) override;
  void StateChanged(GameState state) override;

  void Initialize();
  void Refresh();
  const std::string& DisplayText() const { return displayText; }

 protected:
  void Start() override;

 private:
  float baseProduciton = 0;
  bool hasInitialized = false;
  std::string displayText;
};
