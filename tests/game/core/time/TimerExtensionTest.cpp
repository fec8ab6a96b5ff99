/*
 * Checks the texts made from a time span, both the clock form and the concise form with unit
 * names, against tables of expected strings.
 */
#include "game/core/time/TimerExtension.h"

#include <gtest/gtest.h>

namespace {

using engine::TimeSpan;

TEST(TimerExtensionTest, FormatsTheRemainingTime) {
  // Part seconds are cut off and not rounded, so 59.9 stays 59sec. Hours do not turn into days:
  // 90000 / 3600 gives 25:00:00.
  struct Case {
    double seconds;
    bool forced;
    const char* text;
  } cases[] = {{59.5, false, "59sec"}, {59.9, false, "59sec"}, {0, false, "0sec"},      {75, false, "1:15"},
               {3725, false, "1:02:05"}, {90000, false, "25:00:00"}, {75, true, "0:01:15"}, {60, false, "1:00"}};
  for (const auto& c : cases) EXPECT_EQ(TimerExtension::Format(TimeSpan::FromSeconds(c.seconds), c.forced), c.text) << c.seconds;
}

TEST(TimerExtensionTest, TheConciseFormSkipsEmptyUnits) {
  // The zero hours are skipped without using up a unit, so a limit of 2 gives days and minutes.
  const TimeSpan span(1, 0, 5, 3);
  struct Case {
    Timer::Display display;
    int32_t units, sizer;
    const char* text;
  } cases[] = {{Timer::Display::Short, 2, 100, "1d 5m"},
               {Timer::Display::Short, 4, 100, "1d 5m 3s"},
               {Timer::Display::Long, 4, 100, "1day 5min 3sec"},
               {Timer::Display::Short, 1, 80, "1<size=80%>d</size>"}};
  for (const auto& c : cases) EXPECT_EQ(TimerExtension::GetConciseDisplayString(span, c.display, c.units, c.sizer), c.text);
  EXPECT_EQ(TimerExtension::Format(TimeSpan::FromHours(2), Timer::Display::Long), "2hr");
  EXPECT_EQ(TimerExtension::GetConciseDisplayString(TimeSpan::Zero(), Timer::Display::Short), "");
}

}  // namespace
