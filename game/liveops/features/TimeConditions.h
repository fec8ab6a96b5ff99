#pragma once
// A time window: between two dates, on some days of the week, between two
// times of day, and for a Relative window only for a number of minutes after
// the first showing. Dates and times are the live-ops clock's, compared as
// they are, without time-zone conversion.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/liveops/features/Condition.h"
#include "game/liveops/sdk/OffersConfig.h"

class TimeConditions : public BaseCondition {
 public:
  // A `to` of 23:59 is read as the end of the day (23:59:59.9999999); an end
  // left at the smallest date-time is no end, and a start left so no start.
  TimeConditions(::EntityType entityType, engine::DateTime start, engine::DateTime end,
                 const ActiveTimeConfig& activeTime, std::vector<engine::DayOfWeek> activeDays);

  bool CanUse() override;
  void LinkToId(const std::string& id) override;
  void Reset() override;
  // A feature's first "Shown" starts its activation.
  void OnStatusChanged(const std::string& status, IFeature* feature) override;

  bool IsActive(engine::DateTime t);
  // An empty text is the clock's now; a text that does not read is not active.
  bool IsActive(std::string_view date);
  bool IsActiveDay(engine::DateTime t) const;
  // Zero when the window is not open at `now`.
  engine::TimeSpan GetRemainingTime(engine::DateTime now);
  engine::TimeSpan GetRemainingTime(std::string_view date = {});
  engine::TimeSpan GetRemainingTimeOfConsecutiveDays(engine::DateTime now) const;
  void SetActivationTime(engine::DateTime activation);

  static constexpr engine::TimeSpan kEndOfDayConfig{23, 59, 0};
  static constexpr engine::TimeSpan kLocalEndOfDay{
      engine::TimeSpan::TicksPerDay - 1};

  // As read from the document; the debug tools' tester screen edits them in memory.
  engine::DateTime start;
  engine::DateTime end;
  engine::TimeSpan from;
  engine::TimeSpan to;
  std::vector<engine::DayOfWeek> activeDays;
  ActiveTimeType type;
  int32_t durationInMinutes;

 private:
  bool ActiveAllDayLong() const { return from == engine::TimeSpan() && to == kLocalEndOfDay; }
  engine::TimeSpan RelativeRemainingTime(engine::DateTime now) const;

  std::optional<engine::DateTime> _activation;
  std::string _activationTimeKey;
};
