#pragma once
// The player's saved timers. Stored by the saved-record mechanism under these
// field names, so an entry of `NewTimers` reads as the tag mapped to an object
// with one integer field `EndTime`.
//
// The timer service reaches the record through ITimerSaveStore: the saved-data
// subsystem backs it with its cloud-synced record.
#include <string>
#include <tuple>

#include <tsl/ordered_map.h>

#include "engine/json/Json.h"
#include "engine/time/DateTime.h"
#include "game/core/time/Timer.h"

struct TimerSave {
  // Written only by the conversion of old local saves; timers ignore it.
  engine::DateTime LastConfirmedTime = engine::DateTime::MinValue();
  // The old format: each value is the JSON text of an IndividualTimer. Emptied
  // at the first load.
  tsl::ordered_map<std::string, std::string> AllTimers;
  // One end time per saved timer, by tag.
  tsl::ordered_map<std::string, Timer::Serialized> NewTimers;

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("LastConfirmedTime", &TimerSave::LastConfirmedTime),
                      Field("AllTimers", &TimerSave::AllTimers), Field("NewTimers", &TimerSave::NewTimers)};
  }
};

class ITimerSaveStore {
 public:
  virtual ~ITimerSaveStore() = default;
  virtual TimerSave& Data() = 0;
  // Queues the record for saving.
  virtual void Save() = 0;
};
