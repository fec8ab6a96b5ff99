#pragma once
// The device's clocks, injectable: the frame loop reads real elapsed time from
// one, and `DateTime::UtcNow` reads the device's calendar time from it.
#include <cstdint>

#include "engine/time/DateTime.h"

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds since some fixed start.
  virtual double RealSeconds() const = 0;
  virtual DateTime UtcNow() const = 0;
  // The device's local offset from UTC.
  virtual TimeSpan LocalOffset() const = 0;
};

// The machine's own clocks.
class SystemClock final : public Clock {
 public:
  double RealSeconds() const override;
  DateTime UtcNow() const override;
  TimeSpan LocalOffset() const override;
};

// A clock that moves only when told: tests step frames with it. Real time and
// device time advance together unless the device time is set apart (a player
// moving the phone's clock).
class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime utcStart = DateTime(2026, 1, 1, 12, 0, 0, DateTimeKind::Utc))
      : utc_(utcStart) {}
  double RealSeconds() const override { return real_; }
  DateTime UtcNow() const override { return utc_; }
  TimeSpan LocalOffset() const override { return offset_; }

  void Advance(double seconds) {
    real_ += seconds;
    utc_ = utc_.AddTicks(static_cast<int64_t>(seconds * TimeSpan::TicksPerSecond));
  }
  void SetUtcNow(DateTime utc) { utc_ = DateTime(utc.Ticks(), DateTimeKind::Utc); }
  void SetLocalOffset(TimeSpan offset) { offset_ = offset; }

 private:
  double real_ = 0;
  DateTime utc_;
  TimeSpan offset_;
};

}  // namespace engine
