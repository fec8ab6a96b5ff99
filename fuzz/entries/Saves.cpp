#include <string>

#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "fuzz/entries/EntryList.h"
#include "fuzz/entries/RecordRoundTrip.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/TimerSave.h"

namespace fuzz {

namespace {

class MemoryTimerStore final : public ITimerSaveStore {
 public:
  TimerSave& Data() override { return data; }
  void Save() override {}
  TimerSave data;
};

}  // namespace

// The input: the preferences file. Whatever it held, what the preferences
// then save reads back without complaint.
void Preferences(std::string_view input) {
  namespace Prefs = engine::Preferences;
  if (!engine::File::WriteAllText(Prefs::FilePath(), input)) Fail("cannot write the preferences file");
  Prefs::Reload();
  (void)Prefs::GetInt("key");
  (void)Prefs::GetFloat("key");
  (void)Prefs::GetString("key");
  Prefs::SetInt("fuzz", 1);
  if (!Prefs::Save()) Fail("cannot save the preferences");
  engine::LogCapture log;
  Prefs::Reload();
  if (log.Count(engine::LogLevel::Error) != 0 || log.Count(engine::LogLevel::Warning) != 0)
    Fail("saved preferences do not read back cleanly");
  if (Prefs::GetInt("fuzz") != 1) Fail("a saved preference was lost");
}

// The input: the saved timers record as the saved-data layer stores it. The
// manager loads it (converting old entries) and leaves a record that reads
// back as itself.
void Timers(std::string_view input) {
  MemoryTimerStore store;
  if (!engine::json::PopulateFromText(input, store.data)) return;
  TimerManager manager(store);
  auto loaded = manager.InitializeAsync(nullptr);
  manager.Update(1.0f);
  CheckRoundTrip(store.data);
}

}  // namespace fuzz
