/*
 * Scores a gear by the size of its chain. Start, OnGearChanged and Refresh only set
 * pendingRefresh; the recount runs in the next simulation step or in an earlier score, count or
 * text query. GetValue works on the last count and does not refresh.
 */
#include "game/battle/board/CrippledGearController.h"

#include <algorithm>

#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"

void CrippledGearController::Start() {
  GearController::Start();
  pendingRefresh = true;
}

void CrippledGearController::OnGearChanged() {
  GearController::OnGearChanged();
  pendingRefresh = true;
}

void CrippledGearController::SimulationStep(float dt) {
  GearController::SimulationStep(dt);
  RefreshIfPending();
}

float CrippledGearController::GetValue() const {
  return std::max(scoreValue - deincrementPerAttached * static_cast<float>(std::max(numTouching, 0)), 0.0f);
}

float CrippledGearController::GetScoreValue(float currentScoreValue) const {
  RefreshIfPending();
  return currentScoreValue + GetValue();
}

int32_t CrippledGearController::NumTouching() const {
  RefreshIfPending();
  return numTouching;
}

const std::string& CrippledGearController::DisplayText() const {
  RefreshIfPending();
  return displayText;
}

void CrippledGearController::RefreshIfPending() const {
  if (pendingRefresh) DoRefresh();
}

void CrippledGearController::DoRefresh() const {
  numTouching = 0;
  GearGridController* board = GearGridController::Instance();
  // Counting must not turn the chain: a turn in a fight would produce.
  if (GearPeg* peg = CurrentPeg(); board && peg)
    numTouching = std::max(static_cast<int32_t>(board->FindChain(peg).size()) - 1, 0);
  // GetValue fits here because it does not refresh; NumTouching would recurse, as pendingRefresh
  // is still set. A chain of 3 counts 2 others, so a scoreValue of 1 gives 0.5, shown as "2".
  displayText = std::to_string(engine::Mathf::RoundToInt(static_cast<double>(GetValue()) * DisplayMultiplier));
  pendingRefresh = false;
}
