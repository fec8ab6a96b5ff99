/*
 * One constant table maps target names to entry functions, and both the listing and the lookup
 * read it. Prepare gives the process its own data folder, a manual clock and a quiet console; an
 * entry that finds a broken invariant ends the process through Fail.
 */
#include "fuzz/Entries.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "fuzz/entries/EntryList.h"

namespace fuzz {

namespace {

constexpr Target kTargets[] = {
    {"json", Json},
    {"api", Api},
    {"format", Format},
    {"numbers", Numbers},
    {"time", Time},
    {"token", Token},
    {"url", Url},
    {"localisation", Localisation},
    {"formula", Formula},
    {"preferences", Preferences},
    {"timers", Timers},
    {"playerdata", PlayerData},
    {"devicesaves", DeviceSaves},
    {"server", Server},
    {"levels", Levels},
    {"chests", ChestTables},
    {"grids", Grids},
};

}  // namespace

std::span<const Target> Targets() { return kTargets; }

const Target* FindTarget(std::string_view name) {
  for (const Target& target : kTargets)
    if (target.name == name) return &target;
  return nullptr;
}

void Prepare() {
  // A data folder of this process's own (fuzzers run side by side), gone at exit.
  struct DataFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("brassmoor-fuzz-" + std::to_string(::getpid()));
    DataFolder() { std::filesystem::create_directories(path); }
    ~DataFolder() {
      // The overload taking an error code reports failure without throwing a filesystem error out
      // of the destructor.
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const DataFolder folder;
  // Static, because SetClock below gets its address and the entries run after Prepare returns.
  static engine::ManualClock clock;
  engine::ResetEngine();
  engine::Log::SetConsoleEnabled(false);
  engine::Time::SetClock(&clock);
  engine::Application::SetPersistentDataPath(folder.path.string());
}

void Fail(std::string_view what) {
  std::fprintf(stderr, "fuzz invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
  // abort runs no static destructors, so the data folder stays on disk after a finding.
  std::abort();
}

}  // namespace fuzz
