/*
 * Counts the void stones in the gear's chain lazily. A board change only marks the count as stale;
 * the next getter or simulation step, whichever comes first, recounts through RefreshNow. Score,
 * text and trigger therefore come from the same count.
 */
#include "game/battle/board/VoidGearController.h"

#include <algorithm>

#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"

void VoidGearController::Start() {
  GearController::Start();
  pendingRefresh = true;
}

void VoidGearController::OnGearChanged() {
  GearController::OnGearChanged();
  Refresh();
}

void VoidGearController::SimulationStep(float dt) {
  GearController::SimulationStep(dt);
  if (pendingRefresh) RefreshNow();
}

float VoidGearController::GetValue() const {
  if (pendingRefresh) RefreshNow();
  // Never below 0, so a negative increment takes nothing from the chain.
  return std::max(incrementPerAttached * static_cast<float>(numTouching), 0.0f);
}

int32_t VoidGearController::NumTouching() const {
  if (pendingRefresh) RefreshNow();
  return numTouching;
}

const std::string& VoidGearController::DisplayText() const {
  if (pendingRefresh) RefreshNow();
  return displayText;
}

const std::string& VoidGearController::LastTrigger() const {
  if (pendingRefresh) RefreshNow();
  return lastTrigger;
}

void VoidGearController::RefreshNow() const {
  // Must be cleared first: GetValue below would otherwise call back into this method without end.
  pendingRefresh = false;
  const int32_t old = numTouching;
  numTouching = 0;
  GearGridController* board = GearGridController::Instance();
  // Off its peg, or without a board, the gear counts 0.
  if (GearPeg* peg = CurrentPeg(); peg && board)
    for (GearPeg* link : board->FindChain(peg))
      if (link->GearDisplay && link->GearDisplay->GetGameObject().CompareTag(VoidStoneTag)) ++numTouching;
  if (numTouching != old) lastTrigger = numTouching > old ? "Increment" : "Deincrement";
  // Halves go to the even number: 2.5 is shown as 2.
  displayText = std::to_string(static_cast<int32_t>(engine::Mathf::RoundHalfEven(GetValue() * 4)));
}
