/*
 * The chapter, gear power and connection setters save at once, while AddLoss only changes memory
 * and leaves Save() to its caller.
 */
#include "game/data/records/ProgressRecords.h"

#include <limits>

#include "game/core/time/Realtime.h"

// The maximum is tested before adding, because overflow of a signed integer is undefined.
void GameParams::AddLoss() { Loses = Loses == std::numeric_limits<int32_t>::max() ? 0 : Loses + 1; }

void ChapterSave::OnRewardsClaimed() {
  ChapterRewardsClaimed += ChapterRewardsPending;
  ChapterRewardsPending = 0;
  Save();
}

void SharedData::TrySetMaxGearPower(double gearPower) {
  if (gearPower <= MaxDeckPower) return;
  MaxDeckPower = gearPower;
  Save();
}

void LastConnectionSave::SetLastConnectionDate() {
  LastConnectionTicks = Realtime::UtcNow().Ticks();
  Save();
}

engine::DateTime LastConnectionSave::GetLastConnectionDate() const {
  return engine::DateTime(LastConnectionTicks, engine::DateTimeKind::Unspecified);
}
