#pragma once
// A gear whose score falls by a quarter point for every other gear of its
// chain, never below 0, and that shows that score. It counts its chain
// lazily: after it was made, after every board change and before a score
// query that follows one.
#include <cstdint>
#include <string>

#include "game/battle/board/GearController.h"

class CrippledGearController final : public GearController {
 public:
  float deincrementPerAttached = 0.25f;

  GearType GetGearType() const override { return GearType::Producer; }
  bool CanBeFrozen() const override { return true; }
  void SimulationStep(float dt) override;
  // Adds the value, frozen or not.
  float GetScoreValue(float currentScoreValue) const override;
  void OnGearChanged() override;

  float GetValue() const;
  void Refresh() { pendingRefresh = true; }
  int32_t NumTouching() const;
  // The value times 4, rounded half to even ("4", "2", "0").
  const std::string& DisplayText() const;

 protected:
  void Start() override;

 private:
  // Counts the chain now; the cache of the score query, so it is mutable.
  void DoRefresh() const;
  void RefreshIfPending() const;

  mutable bool pendingRefresh = true;
  mutable int32_t numTouching = 0;
  mutable std::string displayText;
};
