#pragma once
// What the daily chest tells analytics: a slot after an upgrade attempt and a
// chest as it was opened. The analytics service implements it; without one
// nothing is told.
#include <cstdint>

#include "game/data/records/OfferRecords.h"

class Timer;

class IChestAnalytics {
 public:
  virtual ~IChestAnalytics() = default;
  // `resetTimer` is the slots' reset countdown (null before it runs).
  virtual void TrackChest(const Timer* resetTimer, int32_t slotIndex, const SlotSave& slot) = 0;

  // The context's analytics; null when it reports no chests.
  static IChestAnalytics* Find();
};
