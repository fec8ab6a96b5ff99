#pragma once
// What the gear collection tells analytics: the levels bought for a gear. The
// analytics service implements it and is found in the game context; without
// one nothing is told.
#include <cstdint>

#include "game/data/records/ItemNames.h"

class IGearAnalytics {
 public:
  virtual ~IGearAnalytics() = default;
  virtual void OnLevelUp(ItemNames id, bool sliderUsed, int32_t levelupAvailable, int32_t levelDone) = 0;
};
