/*
 * Weighs the spinners' drive on the rest of the gear's chain and turns the result into a rotation
 * block, a score of zero or full, and an eased fill display. Board changes only raise a flag; the
 * simulation step does the weighing, and a change of block is reported back to the board.
 */
#include "game/battle/board/GearHeavyController.h"

#include <algorithm>
#include <vector>

#include "engine/time/Time.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearGridControllerHelpers.h"
#include "game/battle/board/GearPeg.h"

void GearHeavyController::Awake() {
  GearController::Awake();
  // Must be saved before the first check, which may set the score to 0; a later copy could lose
  // the template value.
  scoreValueBase = scoreValue;
}

void GearHeavyController::Start() {
  GearController::Start();
  wiggleOnFailedRotation = true;
}

void GearHeavyController::SimulationStep(float dt) {
  GearController::SimulationStep(dt);
  if (pendingValueUpdate) {
    // Cleared before the check, so that a request raised while it runs is kept for the next step.
    pendingValueUpdate = false;
    recheckNextStep = true;
    Check();
  } else if (recheckNextStep) {
    recheckNextStep = false;
    Check();
  }
}

void GearHeavyController::Check() {
  // The gear's own block is lifted before the chain is searched and put back below only if the
  // drive falls short.
  RemoveRotationBlocker(this);
  const bool wasBlocked = blocked;
  blocked = false;
  GearGridController* board = GearGridController::Instance();
  GearPeg* peg = CurrentPeg();
  float weight = 0;
  if (board && peg && !IsFrozen()) {
    // The chain beyond the gear: a spinner touching the gear itself adds nothing.
    std::vector<GearPeg*> chain = board->FindChain(peg);
    chain.erase(std::remove(chain.begin(), chain.end(), peg), chain.end());
    std::vector<GearController*> gears;
    for (GearPeg* link : chain)
      if (link->GearDisplay) gears.push_back(link->GearDisplay);
    weight = GearGridControllerHelpers::SpinnerDrive(*board, chain, GearGridControllerHelpers::FoldChainScore(gears),
                                                     nullptr)
                 .perSecond;
  }
  // A weightless requirement is always met.
  targetProgress01 = requiredWeight > 0 ? std::clamp(std::max(weight, 0.0f) / requiredWeight, 0.0f, 1.0f) : 1.0f;
  // With a requirement of 5, a drive of 4 gives 0.8 and blocks; 5 or more gives 1 and frees. No
  // board, no peg or a frozen gear leaves the weight at 0, which blocks too unless nothing is
  // required.
  if (targetProgress01 < 1) {
    AddRotationBlocker(this);
    blocked = true;
    pendingVariableStateCheck = true;
  }
  scoreValue = targetProgress01 >= 1 ? scoreValueBase : 0;
  // Freeing or cutting the chain changes what every gear in it produces.
  if (board && blocked != wasBlocked) board->GearChanged(this);
}

void GearHeavyController::CheckVariableStates() {
  // The gear is judged as it would stand unblocked.
  if (!blocked) {
    GearController::CheckVariableStates();
    return;
  }
  RemoveRotationBlocker(this);
  GearController::CheckVariableStates();
  AddRotationBlocker(this);
}

void GearHeavyController::Update() {
  GearController::Update();
  fillSlider = EaseToward(fillSlider, targetProgress01, engine::Time::deltaTime());
  fillPercentText = std::to_string(engine::Mathf::RoundToInt(static_cast<double>(fillSlider) * 100)) + "%";
}
