/*
 * Looks up the gear's multiplier by gearName when it awakes and formats it for display;
 * GetScoreValue scales the chain's score by the same value.
 */
#include "game/battle/board/MultiplierGearController.h"

#include "engine/text/NumberFormat.h"
#include "game/items/balancing/BoardBalancing.h"

void MultiplierGearController::Awake() {
  GearController::Awake();
  MultiplierData = BoardBalancing::Multiplier(gearName);
}

std::string MultiplierGearController::GetProductionDisplayString() const {
  return "x" + engine::Strings::ToString(MultiplierData.MultiplierValue, "G");
}
