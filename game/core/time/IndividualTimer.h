#pragma once
// A saved timer of the old format: one JSON object per timer whose keys are
// the hidden storage names of three text properties. Only read, to convert
// old saves; dates are read in the invariant round-trip form.
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Json.h"
#include "engine/time/DateTime.h"

class IndividualTimer {
 public:
  IndividualTimer() = default;
  explicit IndividualTimer(std::string playerPrefsTimeTag) : SaveTag(std::move(playerPrefsTimeTag)) {}

  std::string SaveTag;
  std::string TimerStartString;
  std::string TimerEndString;
  engine::DateTime TimerStartTime;
  engine::DateTime TimerEndTime;

  // Parses the start and end texts; false when either fails.
  bool InitializeAfterLoad();

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("<SaveTag>k__BackingField", &IndividualTimer::SaveTag),
                      Field("<TimerStartString>k__BackingField", &IndividualTimer::TimerStartString),
                      Field("<TimerEndString>k__BackingField", &IndividualTimer::TimerEndString)};
  }
};
