#pragma once
// Kills a process that keeps saving the player's records (SIGKILL, at a point
// of its flushes chosen by the scheduler), then loads what it left: every
// record file must parse, none may be missing, and nothing the writer had
// reported as saved may be lost. Run by the program data_kill_harness, which
// the test suite runs for 50 rounds.
#include <string>

namespace kill_harness {

struct RoundResult {
  bool ok = true;
  std::string failure;     // what went wrong, when not ok
  int acknowledged = 0;    // the last counter the writer reported flushed
  int loaded = 0;          // the counter found after the kill
};

// One round in `folder` (kept between rounds, so each starts from the last
// one's files): starts `self --writer folder fd` and kills it after
// `flushesBeforeKill` flushes.
RoundResult RunRound(const std::string& self, const std::string& folder, int flushesBeforeKill);
// The writer: counts up in a few records and flushes after every step,
// reporting each flush that is on disk on the descriptor `report`. Never returns.
[[noreturn]] void Write(const std::string& folder, int report);

}  // namespace kill_harness
