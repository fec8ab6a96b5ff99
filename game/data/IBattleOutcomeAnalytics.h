#pragma once
// What the end-of-battle bookkeeping tells analytics: the outcome with the
// level and the power of the player's deck. The analytics service implements
// it and is found in the game context; without one nothing is told.
#include <cstdint>

class IBattleOutcomeAnalytics {
 public:
  virtual ~IBattleOutcomeAnalytics() = default;
  // "level_outcome", then the mission's funnel step.
  virtual void ReportNIV(bool didWin, int32_t analyticsTrackingValue, float netInvestment) = 0;
};
