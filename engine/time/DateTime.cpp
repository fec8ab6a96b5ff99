/*
 * Does calendar arithmetic on a single count of ticks since 0001-01-01, kept with a kind that says
 * whether it is UTC, local or unspecified. Civil splits the count into year, month and day for the
 * getters and formatters, and DaysFromCivil goes the other way for the constructor and AddMonths.
 * Conversions between UTC and local time ask the clock held by Time for its offset at the moment
 * of the call, so the same value can convert differently once that offset changes. TimeSpan uses
 * the same ticks for durations.
 */
#include "engine/time/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Exceptions.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The binary form keeps the kind in the top two bits and the ticks in the 62 below.
constexpr int64_t KindShift = 62;
constexpr int64_t TicksMask = 0x3FFFFFFFFFFFFFFF;

// Days from 0001-01-01 to year/month/day (proleptic Gregorian).
int64_t DaysFromCivil(int32_t year, int32_t month, int32_t day) {
  static const int32_t cumulative[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  int64_t y = year - 1;
  // Whole years before this one, with their leap days, then the days of this year. 2000-03-01:
  // 1999 * 365 + 499 - 19 + 4 = 730119, plus 59, plus 1 for the leap day, is 730179.
  int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + cumulative[month - 1] + day - 1;
  if (month > 2 && DateTime::IsLeapYear(year)) ++days;
  return days;
}

// Takes exactly `count` digits, with no sign or blank, and fails when the text ends too early, so
// callers may pass a position near the end.
bool Digits(std::string_view text, size_t pos, size_t count, int32_t& out) {
  if (pos + count > text.size()) return false;
  out = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

void TimeSpan::Overflow(const char* message) { throw OverflowException(message); }
void TimeSpan::OutOfRange(const char* message) { throw ArgumentOutOfRange(message); }

TimeSpan TimeSpan::FromUnits(double value, int64_t ticksPerUnit) {
  // NaN has to be caught first: it would slip through both range comparisons below, which are
  // false for it.
  if (std::isnan(value)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
  double ms = value * (static_cast<double>(ticksPerUnit) / TicksPerMillisecond);
  // Rounds to a whole millisecond, half away from zero, so finer parts are lost: 0.00125 seconds
  // gives 1 ms.
  ms = ms >= 0 ? std::floor(ms + 0.5) : std::ceil(ms - 0.5);
  // The bound is the largest whole millisecond count whose ticks still fit in int64_t; infinities
  // fail here too. OutOfRange throws, so the cast is not reached.
  if (ms > 922337203685477.0 || ms < -922337203685477.0) OutOfRange(kTooLong);
  return TimeSpan(static_cast<int64_t>(ms) * TicksPerMillisecond);
}

std::string TimeSpan::ToString() const {
  // The magnitude in unsigned arithmetic: the lowest tick count has no positive int64.
  uint64_t t = static_cast<uint64_t>(ticks_);
  std::string out;
  if (ticks_ < 0) {
    out += '-';
    t = 0 - t;
  }
  uint64_t days = t / TicksPerDay;
  uint64_t fraction = t % TicksPerSecond;
  char buffer[64];
  // Days and fraction appear only when they are not zero: "02:03:04", but "1.02:03:04.5000000" for
  // a day more and half a second.
  if (days) out += std::to_string(days) + ".";
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(t / TicksPerHour % 24),
                static_cast<int>(t / TicksPerMinute % 60), static_cast<int>(t / TicksPerSecond % 60));
  out += buffer;
  if (fraction) {
    std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
    out += buffer;
  }
  return out;
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                   int32_t second, DateTimeKind kind)
    : kind_(kind) {
  // The month is checked before DaysInMonth runs, because that indexes a table with it.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59)
    throw ArgumentOutOfRange("Year, Month, and Day parameters describe an un-representable DateTime.");
  ticks_ = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

DateTime DateTime::UtcNow() { return Time::GetClock().UtcNow(); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

// Needs a month from 1 to 12; nothing here checks it.
int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
  static const int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

void DateTime::Civil(int32_t& year, int32_t& month, int32_t& day) const {
  // Peels off cycles of 400, 100, 4 and 1 years, whose lengths in days are 146097, 36524, 1461 and
  // 365.
  int64_t n = ticks_ / TimeSpan::TicksPerDay;
  int64_t y400 = n / 146097;
  n -= y400 * 146097;
  int64_t y100 = n / 36524;
  // The last day of a 400-year cycle divides to 4, since that cycle has one day more than four
  // centuries. For 2000-12-31 the rest is 146096, and 146096 / 36524 is 4; without the cap the
  // date would land in 2001. The cap on y1 does the same for the last day of a leap year.
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524;
  int64_t y4 = n / 1461;
  n -= y4 * 1461;
  int64_t y1 = n / 365;
  if (y1 == 4) y1 = 3;
  n -= y1 * 365;
  year = static_cast<int32_t>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  month = 1;
  while (n >= DaysInMonth(year, month)) n -= DaysInMonth(year, month++);
  day = static_cast<int32_t>(n + 1);
}

int32_t DateTime::Year() const { int32_t y, m, d; Civil(y, m, d); return y; }
int32_t DateTime::Month() const { int32_t y, m, d; Civil(y, m, d); return m; }
int32_t DateTime::Day() const { int32_t y, m, d; Civil(y, m, d); return d; }
int32_t DateTime::DayOfYear() const {
  int32_t y, m, d;
  Civil(y, m, d);
  // The distance from 1 January, plus one, so the count starts at 1.
  return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerDay - DaysFromCivil(y, 1, 1)) + 1;
}

int64_t DateTime::ToUnixTimeSeconds() const {
  int64_t t = ticks_ - UnixEpochTicks;
  // Rounds down rather than toward zero: one tick before the epoch is second -1, not 0.
  return t >= 0 ? t / TimeSpan::TicksPerSecond : -((-t + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
  int64_t t = ticks_ - UnixEpochTicks;
  // Down again: 1.5 ms before the epoch gives -2.
  return t >= 0 ? t / TimeSpan::TicksPerMillisecond
                : -((-t + TimeSpan::TicksPerMillisecond - 1) / TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::Add(TimeSpan span) const {
  int64_t t = ticks_ + span.Ticks();
  if (t < 0 || t > MaxTicks) throw ArgumentOutOfRange("The added or subtracted value results in an un-representable DateTime.");
  return DateTime(t, kind_);
}

DateTime DateTime::AddMonths(int32_t months) const {
  int32_t y, m, d;
  Civil(y, m, d);
  // Months counted from year 0, so that a carry over the year's end needs no special case. January
  // 2024 plus 1 is 24289, which splits into 2024 and month 2.
  int32_t index = y * 12 + (m - 1) + months;
  int32_t year = index / 12, month = index % 12 + 1;
  // This must come before DaysInMonth: a negative index can give a month below 1, but its year
  // fails here.
  if (year < 1 || year > 9999) throw ArgumentOutOfRange("The added or subtracted value results in an un-representable DateTime.");
  // A day the target month lacks becomes its last one: 31 January 2024 plus one month is 29
  // February. The time of day and the kind are kept.
  d = std::min(d, DaysInMonth(year, month));
  return DateTime(DaysFromCivil(year, month, d) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::ToUniversalTime() const {
  // An unspecified time counts as local here, while ToLocalTime takes it for UTC.
  if (kind_ == DateTimeKind::Utc) return *this;
  // Near either end of the calendar the result stops at the limit instead of throwing, unlike Add.
  int64_t t = std::clamp<int64_t>(ticks_ - Time::GetClock().LocalOffset().Ticks(), 0, MaxTicks);
  return DateTime(t, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  int64_t t = std::clamp<int64_t>(ticks_ + Time::GetClock().LocalOffset().Ticks(), 0, MaxTicks);
  return DateTime(t, DateTimeKind::Local);
}

int64_t DateTime::ToBinary() const {
  // A local time is stored as its UTC instant, so it still names the same moment when it is read
  // back under another offset; FromBinary makes it local again.
  int64_t ticks = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
  return ticks | (static_cast<int64_t>(kind_) << KindShift);
}

DateTime DateTime::FromBinary(int64_t data) {
  auto kind = static_cast<DateTimeKind>((static_cast<uint64_t>(data) >> KindShift) & 3);
  int64_t ticks = data & TicksMask;
  // 62 bits can hold more ticks than the calendar has, so damaged data is refused here.
  if (ticks > MaxTicks) throw ArgumentException("The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
  if (kind == DateTimeKind::Local) return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
  // Two bits have four patterns; whatever is neither Local nor Utc reads as unspecified.
  if (kind != DateTimeKind::Utc) kind = DateTimeKind::Unspecified;
  return DateTime(ticks, kind);
}

std::string DateTime::ToRoundTripString() const {
  int32_t y, m, d;
  Civil(y, m, d);
  char buffer[48];
  // Fixed width: 27 characters up to the end of the fraction. The 'K' specifier in ToString cuts
  // the offset off at that position, so the two must change together.
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", y, m, d, Hour(),
                Minute(), Second(), static_cast<long long>(ticks_ % TimeSpan::TicksPerSecond));
  std::string out = buffer;
  if (kind_ == DateTimeKind::Utc) {
    out += 'Z';
  } else if (kind_ == DateTimeKind::Local) {
    int64_t minutes = Time::GetClock().LocalOffset().Ticks() / TimeSpan::TicksPerMinute;
    // The sign is written apart so that hours and minutes both print as positive numbers: -210
    // minutes is "-03:30".
    char sign = minutes < 0 ? '-' : '+';
    minutes = minutes < 0 ? -minutes : minutes;
    std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", sign, static_cast<int>(minutes / 60),
                  static_cast<int>(minutes % 60));
    out += buffer;
  }
  return out;
}

std::string DateTime::ToString() const {
  int32_t y, m, d;
  Civil(y, m, d);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
  return buffer;
}

std::string DateTime::ToString(std::string_view format) const {
  static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
  static constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  int32_t year, month, day;
  Civil(year, month, day);
  std::string out;
  auto padded = [&out](int64_t value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
  };
  // Each pass handles one run of the same character, whose length picks the form: "d" is 5, "dd"
  // 05, "ddd" Fri, "dddd" Friday. A case that uses fewer or more characters than the run resets
  // `run`, which is what moves `i` on.
  for (size_t i = 0; i < format.size();) {
    const char c = format[i];
    size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    switch (c) {
      case 'd':
        if (run <= 2) padded(day, run);
        else out += std::string_view(kDays[static_cast<int>(GetDayOfWeek())]).substr(0, run == 3 ? 3 : std::string_view::npos);
        break;
      case 'M':
        if (run <= 2) padded(month, run);
        else out += std::string_view(kMonths[month - 1]).substr(0, run == 3 ? 3 : std::string_view::npos);
        break;
      case 'y': padded(run <= 2 ? year % 100 : year, run); break;
      // Maps hour 0 to 12 and 13 to 1.
      case 'h': padded((Hour() + 11) % 12 + 1, std::min<size_t>(run, 2)); break;
      case 'H': padded(Hour(), std::min<size_t>(run, 2)); break;
      case 'm': padded(Minute(), std::min<size_t>(run, 2)); break;
      case 's': padded(Second(), std::min<size_t>(run, 2)); break;
      case 'f':
      case 'F': {
        // A second has seven decimal digits in ticks; further letters of the run are taken up by
        // the next pass.
        run = std::min<size_t>(run, 7);
        int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;
        // Cuts digits off without rounding: 0.129 s with "ff" shows 12.
        for (size_t digit = run; digit < 7; ++digit) fraction /= 10;
        std::string digits = std::to_string(fraction);
        // Restores leading zeros: 0.05 s with "fff" is 50 after the division and shows 050.
        digits.insert(0, run - digits.size(), '0');
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          // A whole second shows no fraction, and no separator before it.
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        break;
      }
      case 't': out += run == 1 ? (Hour() < 12 ? "A" : "P") : (Hour() < 12 ? "AM" : "PM"); break;
      case 'K':
        // One letter at a time, so "KK" writes the zone twice. An unspecified time writes nothing.
        run = 1;
        if (kind_ == DateTimeKind::Utc) out += 'Z';
        else if (kind_ == DateTimeKind::Local) out += ToRoundTripString().substr(27);
        break;
      case '\'':
      case '"': {
        const size_t close = format.find(c, i + 1);
        // Quoted text is copied as it stands; without a closing quote it runs to the end of the
        // format.
        const size_t end = close == std::string_view::npos ? format.size() : close;
        out += format.substr(i + 1, end - i - 1);
        run = end - i + (close == std::string_view::npos ? 0 : 1);
        break;
      }
      case '\\':
      case '%':
        // "\x" is x as it stands; "%x" is the single specifier x.
        run = 1;
        if (c == '\\' && i + 1 < format.size()) {
          out += format[i + 1];
          run = 2;
        }
        break;
      default:
        run = 1;
        out += c;
        break;
    }
    i += run;
  }
  return out;
}

// Reads a date, then optionally a time with or without seconds and fraction, then optionally a
// zone. Failures return nullopt: the ranges are checked before the constructor, which would throw.
// `pos` marks the first character not yet read.
std::optional<DateTime> DateTime::ParseIso(std::string_view text, bool roundtripKind) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int32_t year, month, day, hour = 0, minute = 0, second = 0;
  // The length test precedes the reads of text[4] and text[7], which would otherwise run past a
  // short text.
  if (!Digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, month) ||
      text[7] != '-' || !Digits(text, 8, 2, day))
    return std::nullopt;
  if (month < 1 || month > 12 || year < 1 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  size_t pos = 10;
  int64_t fraction = 0;
  if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
    if (!Digits(text, pos + 1, 2, hour) || pos + 3 >= text.size() || text[pos + 3] != ':' ||
        !Digits(text, pos + 4, 2, minute))
      return std::nullopt;
    pos += 6;
    if (pos < text.size() && text[pos] == ':') {
      if (!Digits(text, pos + 1, 2, second)) return std::nullopt;
      pos += 3;
      if (pos < text.size() && text[pos] == '.') {
        size_t start = ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
        size_t count = pos - start;
        // At most seven digits, the resolution of a tick, and they are scaled up to it: ".5"
        // becomes 5000000.
        if (count == 0 || count > 7) return std::nullopt;
        for (size_t i = start; i < pos; ++i) fraction = fraction * 10 + (text[i] - '0');
        for (size_t i = count; i < 7; ++i) fraction *= 10;
      }
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  }
  DateTime local(year, month, day, hour, minute, second);
  local.ticks_ += fraction;
  // Without a zone the time is returned as written, with no conversion.
  if (pos == text.size()) return local;
  int64_t offsetTicks = 0;
  if (text[pos] == 'Z' && pos + 1 == text.size()) {
    offsetTicks = 0;
  } else if ((text[pos] == '+' || text[pos] == '-') && pos + 6 == text.size() && text[pos + 3] == ':') {
    int32_t oh, om;
    if (!Digits(text, pos + 1, 2, oh) || !Digits(text, pos + 4, 2, om) || oh > 14 || om > 59) return std::nullopt;
    offsetTicks = (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute) * (text[pos] == '-' ? -1 : 1);
  } else {
    return std::nullopt;
  }
  // The offset is how far local time runs ahead of UTC, so it is subtracted: 12:00+02:00 is 10:00
  // UTC. This can leave the calendar, as 0001-01-01T00:00+01:00 does.
  int64_t utcTicks = local.ticks_ - offsetTicks;
  if (utcTicks < 0 || utcTicks > MaxTicks) return std::nullopt;
  DateTime utc(utcTicks, DateTimeKind::Utc);
  // Only a 'Z' with roundtripKind set stays UTC; a numeric offset ends up as the device's local
  // time either way.
  if (roundtripKind && text[pos] == 'Z') return utc;
  return utc.ToLocalTime();
}

}  // namespace engine
