#pragma once
// Texts of a remaining time.
#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"
#include "game/core/time/Timer.h"

namespace TimerExtension {

// "59sec" below a minute; "1:02:05" from an hour on (hours not limited to
// 24) or when forced; else "1:15".
std::string Format(engine::TimeSpan span, bool forceFullString = false);
std::string Format(const Timer& timer, bool forceFullString = false);
// The concise form: "1d 5m", days to seconds, units of 0 skipped, at most
// `maxUnitsToShow`. With a sizer other than 100 each suffix is shrunk with a
// rich-text size tag ("1<size=80%>d</size>").
std::string GetConciseDisplayString(engine::TimeSpan span, Timer::Display display, int32_t maxUnitsToShow = 4,
                                    int32_t sizer = 100);
std::string Format(engine::TimeSpan span, Timer::Display display, int32_t maxUnitsToShow = 4, int32_t sizer = 100);
std::string Format(const Timer& timer, Timer::Display display, int32_t maxUnitsToShow = 4, int32_t sizer = 100);

}  // namespace TimerExtension
