/*
 * Holds both sides of the kill test: Write is the child's endless loop of saves, RunRound the
 * parent that has it killed and then loads the same folder. One rising counter ties them together.
 * It is stored in several records and sent up the pipe only once flushed, so the parent knows the
 * least value it must find on disk.
 */
#include "harness/KillHarness.h"

#include <unistd.h>

#include <filesystem>

#include "game/data/records/CollectionRecords.h"
#include "game/data/CairnStorage.h"
#include "game/data/records/ProgressRecords.h"
#include "harness/ChildProcess.h"
#include "harness/PlayerRecords.h"

namespace kill_harness {
namespace {

constexpr const char* kServerName = "kill-harness";

}  // namespace

[[noreturn]] void Write(const std::string& folder, int report) {
  engine::ResetEngine();
  harness::PlayerRecords session(folder, kServerName);
  // Goes on from the value on disk, so the counter keeps rising from round to round and a lower
  // one means a lost save.
  int counter = session.manager->GetData<GameParams>()->AnalyticsTracking;
  for (;;) {
    ++counter;
    auto* params = session.manager->GetData<GameParams>();
    params->AnalyticsTracking = counter;
    params->Save();
    auto* gears = session.manager->GetData<GearData>();
    gears->GearInts["counter"] = counter;
    // A record of some size, so that a write takes a while.
    gears->GearStrings["padding"] = std::string(static_cast<size_t>(2000 + counter % 5000), 'g');
    gears->Save();
    session.manager->GetData<SharedData>()->Chapter = counter;
    session.manager->GetData<SharedData>()->Save();
    session.manager->Tick();
    // Must come before the report: a counter sent earlier could be killed before it reached the
    // disk, and the round would fail without a lost save.
    CairnStorage::WaitForLocalWrites();
    if (::write(report, &counter, sizeof counter) != sizeof counter) ::_exit(3);
  }
}

RoundResult RunRound(const std::string& self, const std::string& folder, int flushesBeforeKill) {
  RoundResult result;
  std::string failure;
  // Returns once the writer is dead, so nothing else is writing to the folder while it is loaded
  // below.
  const std::optional<int> acknowledged = RunAndKill(self, {"--writer", folder}, flushesBeforeKill, failure);
  if (!acknowledged) return {false, failure};
  result.acknowledged = *acknowledged;

  // Capturing starts before the records load, so that LoadProblem sees what loading logs.
  engine::LogCapture log;
  engine::ResetEngine();
  harness::PlayerRecords session(folder, kServerName);
  auto fail = [&](std::string why) {
    result.ok = false;
    result.failure = std::move(why);
    return result;
  };
  if (std::string problem = harness::LoadProblem(log, *session.manager); !problem.empty()) return fail(problem);
  std::error_code error;
  std::filesystem::path local = session.manager->Storage().GetFolderPath();
  int files = 0;
  for (const auto& file : std::filesystem::directory_iterator(local, error))
    if (file.path().extension() == ".data") ++files;
  // An exact count, so a stray record file fails as a missing one does. A folder that cannot be
  // opened counts 0 and fails here too.
  if (files != 32) return fail("found " + std::to_string(files) + " record files, not 32");
  result.loaded = session.manager->GetData<GameParams>()->AnalyticsTracking;
  // More than was acknowledged is sound, as the kill can fall between a flush and its report: with
  // 12 acknowledged, 13 passes and 11 fails.
  if (result.loaded < result.acknowledged)
    return fail("saved " + std::to_string(result.acknowledged) + ", found " + std::to_string(result.loaded));
  // Compared with the acknowledged counter, not with `loaded`: a kill between two files' writes
  // may leave the records one step apart.
  if (session.manager->GetData<GearData>()->GearInts["counter"] < result.acknowledged)
    return fail("GearData lost a saved counter");
  return result;
}

}  // namespace kill_harness
