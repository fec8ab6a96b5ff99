/*
 * Counts the combat turns passed on by a neighbouring peg that still holds a gear, and breaks the
 * gear when the count is reached. Rotate sets the target progress at once, while Update lets the
 * displayed fill and its text catch up.
 */
#include "game/battle/board/GearBreakableController.h"

#include "engine/time/Time.h"
#include "game/battle/board/GearPeg.h"

void GearBreakableController::Start() {
  GearController::Start();
  const GameStateManager* states = GameStateManager::Instance();
  // Sets the warning look from the current state, without waiting for a change.
  StateChanged(states ? states->CurrentGameState() : GameState::Pregame);
}

void GearBreakableController::StateChanged(GameState state) {
  GearController::StateChanged(state);
  negativeActive = state != GameState::Combat;
}

void GearBreakableController::Rotate(float rotation, GearPeg* startingPeg, GearPeg* previousPeg) {
  GearController::Rotate(rotation, startingPeg, previousPeg);
  // `startingPeg` is the peg the step came from.
  const GameStateManager* states = GameStateManager::Instance();
  if (IsBroken() || !states || states->CurrentGameState() != GameState::Combat || !CurrentPeg() || !startingPeg ||
      !startingPeg->GearDisplay)
    return;
  ++numberRotations;
  // With 10 required, the fourth counted step gives 0.4 and the tenth breaks the gear. A
  // requirement of 0 or less skips the division and breaks it on the first counted step.
  targetProgress01 = numberRotationsRequired > 0
                         ? static_cast<float>(numberRotations) / static_cast<float>(numberRotationsRequired)
                         : 1.0f;
  if (numberRotations >= numberRotationsRequired) BreakThis();
}

void GearBreakableController::Update() {
  GearController::Update();
  fillSlider = EaseToward(fillSlider, targetProgress01, engine::Time::deltaTime());
  fillPercentText = std::to_string(engine::Mathf::FloorToInt(static_cast<double>(fillSlider) * 100)) + "%";
}
