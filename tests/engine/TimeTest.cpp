/*
 * Checks the engine's date, time span, rounding, random number and type name helpers by comparing
 * computed values with expected literals or with a second computation. The plain tests keep their
 * values local and share nothing. The local time test needs the engine fixture, because it moves
 * the clock's offset between saving a value and reading it back.
 */
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Math.h"
#include "engine/core/TypeName.h"
#include "engine/random/Random.h"
#include "engine/time/DateTime.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double in;
    int32_t out;
  };
  // Halves are exact in binary, so 0.5, 1.5 and 2.5 are true ties and go to 0, 2 and 2. The values
  // just beside 2.5 show that only a tie looks at evenness: 2.4999 gives 2 and 2.5001 gives 3.
  for (Case c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}})
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(DateTimeText, CustomPatternsFollowTheInvariantCulture) {
  // A tick is 100 ns, so 1'230'000 ticks add 0.123 s. The trailing zeros in the ticks are what
  // tell "fff" from "FFFFFFF" below.
  const DateTime afternoon = DateTime(2026, 3, 7, 14, 5, 9, DateTimeKind::Utc).AddTicks(1'230'000);
  const DateTime midnight(2009, 12, 31, 0, 0, 0);
  struct Case {
    DateTime at;
    const char* format;
    const char* text;
  };
  // "f" prints a fixed number of digits and cuts rather than rounds, while "F" drops trailing
  // zeros and, when nothing is left, the point before it as well: midnight with "ss.FFF" ends in
  // "00". K prints Z for a UTC value and nothing for midnight, which is given no kind. Quotes and
  // backslashes keep letters literal, and "%d" asks for the day number alone.
  const Case cases[] = {
      {afternoon, "yyyy-MM-dd HH:mm:ss", "2026-03-07 14:05:09"},
      {afternoon, "d/M/yy h:m:s t", "7/3/26 2:5:9 P"},
      {afternoon, "ddd dd MMM yyyy, hh:mm tt", "Sat 07 Mar 2026, 02:05 PM"},
      {afternoon, "dddd d MMMM", "Saturday 7 March"},
      {afternoon, "ss.fff|ss.FFFFFFF|ss.ff", "09.123|09.123|09.12"},
      {midnight, "hh:mm tt|FFF|K", "12:00 AM||"},
      {midnight, "HH:mm:ss.FFF", "00:00:00"},
      {afternoon, "HH:mm:ssK", "14:05:09Z"},
      {afternoon, "'Day' d \\a\\t H\\h \"sharp\"", "Day 7 at 14h sharp"},
      {afternoon, "%d", "7"},
      {afternoon, "yyyyy", "02026"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.at.ToString(c.format), c.text) << c.format;
}

TEST(DateTimeText, RoundTripsAndParsesTheIsoForms) {
  DateTime utc(2025, 3, 9, 7, 8, 9, DateTimeKind::Utc);
  // 1234567 ticks are 0.1234567 s, which uses all seven decimals of the round-trip form; a parser
  // that kept only milliseconds would fail the tick comparison.
  utc = utc.AddTicks(1234567);
  EXPECT_EQ(utc.ToRoundTripString(), "2025-03-09T07:08:09.1234567Z");
  EXPECT_EQ(DateTime::ParseIso(utc.ToRoundTripString())->Ticks(), utc.Ticks());
  EXPECT_EQ(DateTime::ParseIso("2025-03-09T07:08:09.1234567Z")->Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::ParseIso("2025-03-09")->Ticks(), DateTime(2025, 3, 9).Ticks());
  // These fail for different reasons: no text, month 13, a day February lacks, no date at all,
  // hour 25, and an eighth decimal, which is finer than a tick. Each must give an empty result,
  // not an exception.
  for (const char* bad : {"", "2025-13-01", "2025-02-30", "yesterday", "2025-03-09T25:00:00", "2025-03-09T07:08:09.12345678"})
    EXPECT_FALSE(DateTime::ParseIso(bad).has_value()) << bad;
}

TEST(DateTimeCalendar, CivilFieldsUnixTimeAndBinaryForm) {
  DateTime leap(2024, 2, 29, 23, 59, 59, DateTimeKind::Utc);
  EXPECT_EQ(leap.Year(), 2024);
  EXPECT_EQ(leap.Month(), 2);
  EXPECT_EQ(leap.Day(), 29);
  // 31 days of January and 29 of February make day 60.
  EXPECT_EQ(leap.DayOfYear(), 60);
  EXPECT_EQ(leap.GetDayOfWeek(), DayOfWeek::Thursday);
  EXPECT_EQ(leap.AddSeconds(1).Month(), 3);
  // Twelve months on is February 2025, which has no 29th, so the day is clamped to 28 and does not
  // spill into March.
  EXPECT_EQ(leap.AddMonths(12).Day(), 28);
  EXPECT_EQ(DateTime::FromUnixSeconds(0).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime(1970, 1, 2, 0, 0, 0, DateTimeKind::Utc).ToUnixTimeSeconds(), 86400);
  EXPECT_EQ(DateTime::FromBinary(leap.ToBinary()), leap);
  // The kind is checked by itself, so the test does not depend on whether equality looks at it.
  EXPECT_EQ(DateTime::FromBinary(leap.ToBinary()).Kind(), DateTimeKind::Utc);
  // 90061.5 s is 86400 + 3600 + 60 + 1 + 0.5: one day, one hour, one minute, one second and a
  // half. The day part and the seven decimals appear only when they are not zero, as the next
  // check shows.
  EXPECT_EQ(TimeSpan::FromSeconds(90061.5).ToString(), "1.01:01:01.5000000");
  EXPECT_EQ(TimeSpan(0, 5, 7).ToString(), "00:05:07");
  // The lowest tick count has no positive counterpart in 64 bits.
  EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
  EXPECT_EQ(TimeSpan::MaxValue().ToString(), "10675199.02:48:05.4775807");
  EXPECT_EQ(TimeSpan(-1).ToString(), "-00:00:00.0000001");
}

// Beyond the tick range .NET throws rather than wraps; here the wrap was
// signed overflow, so the sanitizer build failed on it too.
TEST(TimeSpanArithmetic, LeavingTheTickRangeThrows) {
  const TimeSpan min = TimeSpan::MinValue(), max = TimeSpan::MaxValue(), tick(1);
  // The range has one more value below zero than above, so the negation and the absolute value of
  // the minimum are both one tick past the maximum.
  EXPECT_THROW(-min, OverflowException);
  EXPECT_THROW(min.Duration(), OverflowException);
  EXPECT_THROW(max + tick, OverflowException);
  EXPECT_THROW(min - tick, OverflowException);
  // The casts make temporary copies, since the constants cannot be the target of a compound
  // assignment.
  EXPECT_THROW(TimeSpan(max) += tick, OverflowException);
  EXPECT_THROW(TimeSpan(min) -= tick, OverflowException);
  // Too large a count of days or hours is an argument error, not an overflow: the constructor has
  // its own exception type, which callers can tell from that of the operators.
  EXPECT_THROW(TimeSpan(INT32_MAX, 0, 0, 0), ArgumentOutOfRange);
  EXPECT_THROW(TimeSpan(INT32_MAX, INT32_MAX, 0), ArgumentOutOfRange);
  // The edges themselves are fine.
  EXPECT_EQ(-max, min + tick);
  EXPECT_EQ((min + tick).Duration(), max);
  EXPECT_EQ(max - max, TimeSpan::Zero());
  // The integer division drops the maximum's last fraction, 0.4775807 s, leaving the largest whole
  // second the parts can express.
  EXPECT_EQ(TimeSpan(10'675'199, 2, 48, 5).Ticks(), max.Ticks() / TimeSpan::TicksPerSecond * TimeSpan::TicksPerSecond);
  EXPECT_EQ(TimeSpan(-10'675'199, -2, -48, -5).ToString(), "-10675199.02:48:05");
}

class LocalTime : public testing_support::EngineTest {};

TEST_F(LocalTime, LocalValuesSurviveTheBinaryFormAcrossAnOffsetChange) {
  clock.SetLocalOffset(TimeSpan(2, 0, 0));
  DateTime utc = DateTime::UtcNow();
  // The value is saved at +2 h and read back at -5 h. The instant has to survive, so the local
  // hour read back follows the new offset and not the one in force when it was saved.
  int64_t saved = utc.ToLocalTime().ToBinary();
  clock.SetLocalOffset(TimeSpan(-5, 0, 0));
  DateTime back = DateTime::FromBinary(saved);
  EXPECT_EQ(back.ToUniversalTime(), utc);
  // Adding 24 keeps the remainder from going negative: 3 h UTC gives (3 + 24 - 5) % 24 = 22, on
  // the day before.
  EXPECT_EQ(back.Hour(), (utc.Hour() + 24 - 5) % 24);
  EXPECT_EQ(back.Kind(), DateTimeKind::Local);
}

TEST(RandomNumbers, RangesAndSeeds) {
  // Equal seeds must give equal sequences, so each draw from one generator inside the loop needs
  // its twin from the other.
  SeededRandom a(42), b(42);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int32_t v = a.Range(3, 7);
    EXPECT_EQ(v, b.Range(3, 7));
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 7) << "the upper end is excluded";
    sawLow |= v == 3;
    float f = a.Range(0.0f, 1.0f);
    // The result is not needed, but without this draw the second generator would fall one step
    // behind and the next integer comparison would fail.
    b.Range(0.0f, 1.0f);
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow);
  // An empty range returns its lower end, although the upper end is otherwise excluded for
  // integers.
  EXPECT_EQ(a.Range(5, 5), 5);
}

namespace nested::deeper {
// Declared two namespaces deep, so that the name has qualifiers to lose.
struct CurrencyService {};
template <class T>
struct Box {};
}  // namespace nested::deeper

TEST(TypeNames, AreUnqualified) {
  EXPECT_EQ(TypeName<nested::deeper::CurrencyService>(), "CurrencyService");
  EXPECT_EQ(TypeName<nested::deeper::Box<int>>(), "Box<int>");
}

}  // namespace
