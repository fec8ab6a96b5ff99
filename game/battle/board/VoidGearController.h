#pragma once
// The base of void gears: each gear tagged "VoidStone" in the void gear's
// chain adds `incrementPerAttached` to the chain's score. The count is taken
// again after every board change, before the next scoring; the display shows
// four times the bonus as a whole number (three stones: "3").
#include <cstdint>
#include <string>

#include "game/battle/board/GearController.h"

class VoidGearController : public GearController {
 public:
  static constexpr const char* VoidStoneTag = "VoidStone";
  float incrementPerAttached = 0.25f;

  float GetScoreValue(float currentScoreValue) const override { return currentScoreValue + GetValue(); }
  float GetValue() const;
  void OnGearChanged() override;
  void Refresh() { pendingRefresh = true; }
  void SimulationStep(float dt) override;

  // What is shown, counted again first when the board has changed.
  int32_t NumTouching() const;
  const std::string& DisplayText() const;
  // The last count change shown: "Increment", "Deincrement", or empty before any.
  const std::string& LastTrigger() const;

 protected:
  void Start() override;

 private:
  // Counting only reads the board, so scoring (a const query) may do it.
  void RefreshNow() const;
  mutable bool pendingRefresh = false;
  mutable int32_t numTouching = 0;
  mutable std::string displayText;
  mutable std::string lastTrigger;
};
