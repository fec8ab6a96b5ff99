#pragma once
// The timers' saved record kept in memory, with a restart that goes through
// the record's JSON form as the saved-data layer stores it.
#include "game/core/time/TimerSave.h"

namespace testing_support {

class MemoryTimerStore final : public ITimerSaveStore {
 public:
  TimerSave& Data() override { return data; }
  void Save() override { ++saves; }
  // What a later session reads back.
  std::string Stored() const { return engine::json::Serialize(data); }
  static MemoryTimerStore FromStored(const std::string& text) {
    MemoryTimerStore store;
    (void)engine::json::PopulateFromText(text, store.data);
    return store;
  }

  TimerSave data;
  int saves = 0;
};

}  // namespace testing_support
