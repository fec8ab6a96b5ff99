/*
 * Turns a saved timer's two texts into dates, assigning neither unless both parse.
 */
#include "game/core/time/IndividualTimer.h"

bool IndividualTimer::InitializeAfterLoad() {
  auto start = engine::DateTime::ParseIso(TimerStartString);
  auto end = engine::DateTime::ParseIso(TimerEndString);
  if (!start || !end) return false;
  TimerStartTime = *start;
  TimerEndTime = *end;
  return true;
}
