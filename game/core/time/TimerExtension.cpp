/*
 * Turns a remaining time into display text in two styles: a clock form, and a concise form with a
 * suffix on each unit. The Timer overloads read TimeLeft as it stands, so the text is only as
 * fresh as the timer's last update.
 */
#include "game/core/time/TimerExtension.h"

#include <cmath>
#include <fmt/format.h>

namespace TimerExtension {
namespace {

// Read from the end: days, hours, minutes, seconds.
const char* const SHORT_SUFFIX[] = {"s", "m", "h", "d"};
const char* const LONG_SUFFIX[] = {"sec", "min", "hr", "day"};

}  // namespace

std::string Format(engine::TimeSpan span, bool forceFullString) {
  // Rounds down, so 59.9 seconds shows "59sec"; unforced negative spans also land here, and -0.5
  // seconds gives "-1sec".
  if (span.TotalSeconds() < 60 && !forceFullString)
    return fmt::format("{0}sec", static_cast<int64_t>(std::floor(span.TotalSeconds())));
  // Total hours carry the days: 1 day 2:03:04 becomes "26:03:04", and a forced 75 seconds becomes
  // "0:01:15".
  if (span.TotalHours() >= 1 || forceFullString)
    return fmt::format("{0}:{1:02}:{2:02}", static_cast<int64_t>(std::floor(span.TotalHours())), span.Minutes(),
                       span.Seconds());
  return fmt::format("{0}:{1:02}", span.Minutes(), span.Seconds());
}

std::string Format(const Timer& timer, bool forceFullString) { return Format(timer.TimeLeft, forceFullString); }

std::string GetConciseDisplayString(engine::TimeSpan span, Timer::Display display, int32_t maxUnitsToShow,
                                    int32_t sizer) {
  const int32_t units[] = {span.Days(), span.Hours(), span.Minutes(), span.Seconds()};
  const char* const* suffixes = display == Timer::Display::Short ? SHORT_SUFFIX : LONG_SUFFIX;
  std::string text;
  int32_t shown = 0;
  for (int32_t i = 0; i < 4 && shown < maxUnitsToShow; ++i) {
    // Skipped units do not count towards the limit: 1 day, 0 hours, 5 minutes and 30 seconds with
    // a limit of 2 gives "1d 5m". A span below one second gives an empty text.
    if (units[i] <= 0) continue;
    // The suffixes run from seconds up while the units run from days down, so i = 0 takes index 3,
    // the day.
    const char* suffix = suffixes[3 - i];
    if (shown > 0) text += " ";
    text += sizer == 100 ? fmt::format("{0}{1}", units[i], suffix)
                         : fmt::format("{0}<size={2}%>{1}</size>", units[i], suffix, sizer);
    ++shown;
  }
  return text;
}

std::string Format(engine::TimeSpan span, Timer::Display display, int32_t maxUnitsToShow, int32_t sizer) {
  return GetConciseDisplayString(span, display, maxUnitsToShow, sizer);
}

std::string Format(const Timer& timer, Timer::Display display, int32_t maxUnitsToShow, int32_t sizer) {
  return GetConciseDisplayString(timer.TimeLeft, display, maxUnitsToShow, sizer);
}

}  // namespace TimerExtension
