#pragma once
// Calendar time on 100-nanosecond ticks since 0001-01-01, as the saved records
// and the server store it: the binary form keeps the kind in the top two bits,
// and the round-trip text is "yyyy-MM-ddTHH:mm:ss.fffffff" plus "Z" (UTC),
// "+hh:mm" (local) or nothing (unspecified).
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  // ArgumentOutOfRange when the total does not fit (more than about 10.7
  // million days either way).
  constexpr TimeSpan(int32_t hours, int32_t minutes, int32_t seconds)
      : ticks_(FromParts(0, hours, minutes, seconds)) {}
  constexpr TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds)
      : ticks_(FromParts(days, hours, minutes, seconds)) {}

  // Fractional inputs round to the nearest millisecond, away from zero at half.
  static TimeSpan FromDays(double v) { return FromUnits(v, TicksPerDay); }
  static TimeSpan FromHours(double v) { return FromUnits(v, TicksPerHour); }
  static TimeSpan FromMinutes(double v) { return FromUnits(v, TicksPerMinute); }
  static TimeSpan FromSeconds(double v) { return FromUnits(v, TicksPerSecond); }
  static TimeSpan FromMilliseconds(double v) { return FromUnits(v, TicksPerMillisecond); }
  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr int32_t Days() const { return static_cast<int32_t>(ticks_ / TicksPerDay); }
  constexpr int32_t Hours() const { return static_cast<int32_t>(ticks_ / TicksPerHour % 24); }
  constexpr int32_t Minutes() const { return static_cast<int32_t>(ticks_ / TicksPerMinute % 60); }
  constexpr int32_t Seconds() const { return static_cast<int32_t>(ticks_ / TicksPerSecond % 60); }
  constexpr int32_t Milliseconds() const {
    return static_cast<int32_t>(ticks_ / TicksPerMillisecond % 1000);
  }
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const {
    return static_cast<double>(ticks_) / TicksPerMillisecond;
  }
  // Arithmetic that leaves the tick range throws OverflowException; MinValue
  // has no positive counterpart, so it has no negation and no duration.
  constexpr TimeSpan Duration() const {
    if (ticks_ == INT64_MIN)
      Overflow("The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
               "TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
  }

  constexpr TimeSpan operator+(TimeSpan o) const {
    int64_t sum = 0;
    if (__builtin_add_overflow(ticks_, o.ticks_, &sum)) Overflow(kTooLong);
    return TimeSpan(sum);
  }
  constexpr TimeSpan operator-(TimeSpan o) const {
    int64_t difference = 0;
    if (__builtin_sub_overflow(ticks_, o.ticks_, &difference)) Overflow(kTooLong);
    return TimeSpan(difference);
  }
  constexpr TimeSpan operator-() const {
    if (ticks_ == INT64_MIN) Overflow("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
  }
  TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
  TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // "[-][d.]hh:mm:ss[.fffffff]", the constant ("c") format.
  std::string ToString() const;

 private:
  static constexpr const char* kTooLong = "TimeSpan overflowed because the duration is too long.";
  static TimeSpan FromUnits(double value, int64_t ticksPerUnit);
  // Whole seconds of the parts cannot overflow (under 2^48); their ticks can.
  static constexpr int64_t FromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds) {
    int64_t total = ((days * 24 + hours) * 60 + minutes) * 60 + seconds;
    if (total > INT64_MAX / TicksPerSecond || total < INT64_MIN / TicksPerSecond) OutOfRange(kTooLong);
    return total * TicksPerSecond;
  }
  [[noreturn]] static void Overflow(const char* message);
  [[noreturn]] static void OutOfRange(const char* message);
  int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
  // Ticks of 1970-01-01T00:00:00.
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ticks), kind_(kind) {}
  DateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
           int32_t second = 0, DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(0); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
  // The engine clock's current time (UTC and local).
  static DateTime UtcNow();
  static DateTime Now();
  static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
  static DateTime FromUnixSeconds(int64_t seconds) {
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
  }
  static DateTime FromUnixMilliseconds(int64_t ms) {
    return DateTime(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
  }

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int32_t Year() const;
  int32_t Month() const;
  int32_t Day() const;
  int32_t DayOfYear() const;
  constexpr int32_t Hour() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerHour % 24); }
  constexpr int32_t Minute() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  constexpr int32_t Second() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  constexpr int32_t Millisecond() const {
    return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
  }
  DayOfWeek GetDayOfWeek() const {
    return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
  }
  constexpr DateTime Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
  }
  constexpr TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
  int64_t ToUnixTimeSeconds() const;
  int64_t ToUnixTimeMilliseconds() const;

  DateTime Add(TimeSpan span) const;
  DateTime AddTicks(int64_t ticks) const { return Add(TimeSpan(ticks)); }
  DateTime AddDays(double v) const { return Add(TimeSpan::FromDays(v)); }
  DateTime AddHours(double v) const { return Add(TimeSpan::FromHours(v)); }
  DateTime AddMinutes(double v) const { return Add(TimeSpan::FromMinutes(v)); }
  DateTime AddSeconds(double v) const { return Add(TimeSpan::FromSeconds(v)); }
  DateTime AddMilliseconds(double v) const { return Add(TimeSpan::FromMilliseconds(v)); }
  DateTime AddMonths(int32_t months) const;
  DateTime AddYears(int32_t years) const { return AddMonths(years * 12); }

  // Local <-> UTC through the engine clock's offset. Unspecified counts as
  // local for ToUniversalTime and as UTC for ToLocalTime.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

  // Binary form: ticks with the kind in bits 62-63. Local values are stored as
  // UTC ticks and come back as local, so a saved local time survives a move of
  // the device's time zone.
  int64_t ToBinary() const;
  static DateTime FromBinary(int64_t data);

  // Round-trip text ("o").
  std::string ToRoundTripString() const;
  // Parses the round-trip text and the common ISO 8601 forms (date only; "T" or
  // blank; fraction of 1-7 digits; "Z" or an offset, which yield a local time as
  // DateTimeStyles.None would, unless `roundtripKind`, which keeps UTC as UTC).
  static std::optional<DateTime> ParseIso(std::string_view text, bool roundtripKind = true);
  // "yyyy-MM-dd HH:mm:ss" for logs.
  std::string ToString() const;
  // A custom pattern in the invariant culture: d dd ddd dddd, M MM MMM MMMM,
  // y yy yyy yyyy, h hh H HH, m mm, s ss, f to fffffff, F to FFFFFFF, t tt,
  // K, ':' and '/'; quoted text, "\x" and "%x" as the platform reads them;
  // any other character as it stands.
  //   DateTime(2026, 3, 7, 14, 5, 9).ToString("dd MMM yyyy, hh:mm tt") -> "07 Mar 2026, 02:05 PM"
  std::string ToString(std::string_view format) const;

  DateTime operator+(TimeSpan s) const { return Add(s); }
  DateTime operator-(TimeSpan s) const { return Add(-s); }
  TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
  // Comparison by ticks alone, whatever the kinds.
  constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  constexpr auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

  static bool IsLeapYear(int32_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  }
  static int32_t DaysInMonth(int32_t year, int32_t month);

 private:
  void Civil(int32_t& year, int32_t& month, int32_t& day) const;
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
