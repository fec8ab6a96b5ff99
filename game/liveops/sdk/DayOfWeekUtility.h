#pragma once
// Week days numbered with Sunday last (1 Monday ... 7 Sunday) against the
// engine's Sunday-first numbering (0 Sunday ... 6 Saturday).
#include <cstdint>

#include "engine/time/DateTime.h"

namespace DayOfWeekUtility {

// Sunday -> 7; Monday to Saturday -> 1 to 6.
constexpr int32_t ToInt(engine::DayOfWeek dayOfWeek) {
  return dayOfWeek == engine::DayOfWeek::Sunday ? 7 : static_cast<int32_t>(dayOfWeek);
}
// 7 -> Sunday; any other number as it stands.
constexpr engine::DayOfWeek ToDayOfWeek(int32_t day) {
  return day == 7 ? engine::DayOfWeek::Sunday : static_cast<engine::DayOfWeek>(day);
}

}  // namespace DayOfWeekUtility
