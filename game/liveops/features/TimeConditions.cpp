/*
 * Decides whether a moment lies inside a configured window and how long the window stays open from
 * there. The remaining-time methods first ask IsActive, so the arithmetic behind them may assume
 * an open window. A Relative window also depends on an activation date, which the first "Shown"
 * sets and LinkToId restores; LinkToId must therefore run before a status arrives, as it builds
 * the key the date is saved under.
 */
#include "game/liveops/features/TimeConditions.h"

#include <algorithm>

#include "engine/io/Preferences.h"
#include "engine/text/Format.h"
#include "game/liveops/features/StoredDate.h"
#include "game/liveops/sdk/TimeProvider.h"

namespace {

std::string DayName(engine::DayOfWeek day) { return std::string(engine::json::EnumToString(day)); }

}  // namespace

// The upper bounds are exclusive. A `to` kept at 23:59 would shut the window for the day's last
// minute, at 23:59:30 for example, and an `end` left at the smallest date would never let it open.
TimeConditions::TimeConditions(::EntityType entityType, engine::DateTime start, engine::DateTime end,
                               const ActiveTimeConfig& activeTime, std::vector<engine::DayOfWeek> activeDays)
    : BaseCondition(entityType),
      start(start),
      end(end == engine::DateTime::MinValue() ? engine::DateTime::MaxValue() : end),
      from(activeTime.from.value),
      to(activeTime.to.value == kEndOfDayConfig ? kLocalEndOfDay : activeTime.to.value),
      activeDays(std::move(activeDays)),
      type(activeTime.type),
      durationInMinutes(activeTime.duration) {}

bool TimeConditions::CanUse() { return IsActive(TimeProvider::Now()); }

bool TimeConditions::IsActive(std::string_view date) {
  if (date.empty()) return IsActive(TimeProvider::Now());
  if (auto t = engine::DateTime::ParseIso(date, true)) return IsActive(*t);
  _errorMessage = "Given date (" + std::string(date) + ") is not a date";
  return false;
}

// The checks run from the widest bound to the narrowest and stop at the first that fails, so
// _errorMessage names one reason. Success leaves an earlier message in place.
bool TimeConditions::IsActive(engine::DateTime t) {
  using engine::Strings::Format;
  if (!(start <= t && t < end)) {
    _errorMessage = Format("Given date ({0}) is out of bound: {1} - {2}", t.ToString(), start.ToString(), end.ToString());
    return false;
  }
  if (!IsActiveDay(t)) {
    std::string names;
    for (engine::DayOfWeek day : activeDays) names += (names.empty() ? "" : ", ") + DayName(day);
    _errorMessage = Format("Today ({0}) is not an active day: {1}", DayName(t.GetDayOfWeek()), names);
    return false;
  }
  if (!(from <= t.TimeOfDay() && t.TimeOfDay() < to)) {
    _errorMessage = Format("Current time ({0}) is out of bound: {1} - {2}", t.TimeOfDay().ToString(), from.ToString(),
                           to.ToString());
    return false;
  }
  // Before the first showing there is no activation, so a Relative window counts as open. The
  // limit itself still passes: activated at 10:00 for 30 minutes, it is active at 10:30:00 with
  // zero time remaining.
  if (type == ActiveTimeType::Relative && _activation &&
      t - *_activation > engine::TimeSpan::FromMinutes(durationInMinutes)) {
    _errorMessage = Format("Activation time is over: {0} - {1}", _activation->ToString(),
                           _activation->AddMinutes(durationInMinutes).ToString());
    return false;
  }
  return true;
}

bool TimeConditions::IsActiveDay(engine::DateTime t) const {
  return std::find(activeDays.begin(), activeDays.end(), t.GetDayOfWeek()) != activeDays.end();
}

engine::TimeSpan TimeConditions::GetRemainingTime(std::string_view date) {
  if (date.empty()) return GetRemainingTime(TimeProvider::Now());
  auto now = engine::DateTime::ParseIso(date, true);
  return now ? GetRemainingTime(*now) : engine::TimeSpan();
}

engine::TimeSpan TimeConditions::GetRemainingTime(engine::DateTime now) {
  if (!IsActive(now)) return {};
  if (type == ActiveTimeType::Relative) return RelativeRemainingTime(now);
  if (ActiveAllDayLong()) return GetRemainingTimeOfConsecutiveDays(now);
  return to - now.TimeOfDay();
}

engine::TimeSpan TimeConditions::RelativeRemainingTime(engine::DateTime now) const {
  // Not yet activated, the window offers its full duration from now. With `to` at 18:00, an
  // activation at 17:45 and 30 minutes, the expiry is 18:15, but at 17:50 the day's end leaves 10
  // minutes.
  const engine::DateTime expiry = _activation.value_or(now).AddMinutes(durationInMinutes);
  const engine::DateTime todayEnd = now.Date() + to;
  // An all-day window may run past midnight into another active day. Activated on Monday at 23:50
  // for 30 minutes, it has 25 minutes left at 23:55 if Tuesday is active; otherwise today's end
  // cuts it to under five.
  if (ActiveAllDayLong() && expiry.Date() > now.Date() && IsActiveDay(expiry) && expiry < end) return expiry - now;
  return std::min({expiry, todayEnd, end}) - now;
}

engine::TimeSpan TimeConditions::GetRemainingTimeOfConsecutiveDays(engine::DateTime now) const {
  if (activeDays.size() == 7) return end - now;
  int32_t days = 0;
  // Counts the active days that follow today without a gap, wrapping from the week's last day to
  // its first. On a Saturday with Saturday, Sunday and Monday active, days is 2 and the window
  // runs to Monday 23:59:59.
  for (int32_t next = 1; next <= 7; ++next) {
    const auto day = static_cast<engine::DayOfWeek>((static_cast<int32_t>(now.GetDayOfWeek()) + next) % 7);
    if (std::find(activeDays.begin(), activeDays.end(), day) == activeDays.end()) break;
    ++days;
  }
  return now.Date().AddDays(days) + engine::TimeSpan(23, 59, 59) - now;
}

void TimeConditions::SetActivationTime(engine::DateTime activation) {
  _activation = activation;
  StoredDate::Save(_activationTimeKey, activation);
  Stored();
}

void TimeConditions::LinkToId(const std::string& id) {
  _activationTimeKey = _prefix + "ActivationTimeKey" + id;
  _activation = StoredDate::Load(_activationTimeKey,
                                 "Failed to parse the stored activation time: {0} with the following exception: {1}");
}

void TimeConditions::Reset() {
  _activation.reset();
  engine::Preferences::DeleteKey(_activationTimeKey);
  Stored();
}

void TimeConditions::OnStatusChanged(const std::string& status, IFeature*) {
  // Later showings do not extend a running activation; after Reset the next one starts a new one.
  if (_entityType == ::EntityType::Feature && status == "Shown" && !_activation)
    SetActivationTime(TimeProvider::Now());
}
