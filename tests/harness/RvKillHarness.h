#pragma once
// Kills a process that keeps watching rewarded videos on the SDK stand-in (a
// pack's, and every other one a chained offer's step) with SIGKILL at a named
// step of the exactly-once grant, or at a random moment,
// restarts it on the same folder until the SDK holds nothing unacknowledged,
// then checks the totals: the balance is exactly the rewards of the videos the
// SDK recorded as earned, the placement counted each of its videos once, each
// video that paid for a chained offer's step completed that offer once, every
// intent is settled, and every record parses. Run by rv_kill_harness, which
// the test suite runs for each step.
#include <string>
#include <vector>

namespace rv_kill_harness {

// The steps of the grant and of its commit where a round may kill.
const std::vector<std::string>& CrashPoints();

struct RoundResult {
  bool ok = true;
  std::string failure;
  long long earned = 0;  // videos the SDK recorded as earned, since the folder began
};

// One round in `folder` (kept between rounds): starts `self --watcher folder
// crashPoint fd` (crashPoint "-": none) and kills it after `showsBeforeKill`
// started shows unless it died at its crash point first; then settles and checks.
RoundResult RunRound(const std::string& self, const std::string& folder, const std::string& crashPoint,
                     int showsBeforeKill);
// The watcher: watches videos one after another, reporting each started show
// on `report`. Never returns.
[[noreturn]] void Watch(const std::string& folder, const std::string& crashPoint, int report);
// One start that grants what is left; exits 0 when nothing is left unsettled.
[[noreturn]] void Settle(const std::string& folder);

}  // namespace rv_kill_harness
