/*
 * Scales a gear's score by a share that grows from one shop phase to the next. The template's
 * score is kept once as the base, and Refresh derives the current score and its text from that
 * base and percentAdded, so repeated refreshes don't compound.
 */
#include "game/battle/board/SunGearController.h"

#include <algorithm>

#include "engine/text/Format.h"
#include "game/battle/board/GearGridController.h"

void SunGearController::Start() {
  GearController::Start();
  if (!hasInitialized) Initialize();
}

void SunGearController::Initialize() {
  // Set before Refresh is called, or the two methods would call each other without end.
  hasInitialized = true;
  baseProduciton = scoreValue;
  scoreValue = baseProduciton * startingPercent;
  Refresh();
}

void SunGearController::Refresh() {
  if (!hasInitialized) {
    Initialize();
    return;
  }
  // With a base of 2 the score starts at 0.2, is 0.5 after one shop phase and reaches 2 after six.
  scoreValue = baseProduciton * (startingPercent + percentAdded);
  displayText = GetProductionDisplayString();
}

std::string SunGearController::GetProductionDisplayString() const {
  return engine::Strings::Format("{0:0.#}", scoreValue * DisplayMultiplier);
}

void SunGearController::StateChanged(GameState state) {
  GearController::StateChanged(state);
  if (state != GameState::Store) return;
  // The cap keeps both shares together at 1 or less.
  percentAdded = std::min(percentAdded + percentGainPerLevel, 1 - startingPercent);
  Refresh();
  // The chains through this gear score differently now.
  if (GearGridController* board = GearGridController::Instance()) board->GearChanged(this);
}

void SunGearController::OnMerge(GearController* newGear, GearController* gear1, GearController* gear2) {
  GearController::OnMerge(newGear, gear1, gear2);
  auto* merged = dynamic_cast<SunGearController*>(newGear);
  if (!merged) return;
  float growth = 0;
  for (GearController* parent : {gear1, gear2})
    if (auto* sun = dynamic_cast<SunGearController*>(parent)) growth = std::max(growth, sun->percentAdded);
  merged->percentAdded = growth;
  // May run before the merged gear's Start; Refresh then takes the base itself, and Start skips
  // it.
  merged->Refresh();
}
