#pragma once
// The authored tuning of the blessings, with the code defaults.
#include <cstdint>

struct BlessingsSettings {
  int32_t LevelToUnlock = 1;        // blessings work from this player level
  int32_t SubLevelsPerLevel = 5;    // activations that make one level
  int32_t MaxBoostLevels = 10;      // the top level index is MaxBoostLevels - 1
  float StartingBoostPercentage = 50;
  float BoostPercentagePerLevel = 5;
  float BoostDurationMinutes = 20;

  // A count below one would make a level of no activations or a top level
  // below zero: such a count takes its default (logged).
  BlessingsSettings Sanitized() const;
};
