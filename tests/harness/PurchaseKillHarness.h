#pragma once
// Kills a process that keeps buying store products (SIGKILL at a named step of
// the grant order, or at a random frame), restarts it on the same folder until
// the store holds nothing unfinished, then checks the totals: the balances are
// exactly what the store's paid transactions grant, every paid id has one
// granted receipt, and every record parses. Run by purchase_kill_harness,
// which the test suite runs for 50 rounds.
#include <string>
#include <vector>

namespace purchase_kill_harness {

// The steps of the grant order and of its commit where a round may kill.
const std::vector<std::string>& CrashPoints();

struct RoundResult {
  bool ok = true;
  std::string failure;
  int paid = 0;  // transactions the store holds after the round
};

// One round in `folder` (kept between rounds): starts `self --buyer folder
// crashPoint fd` (crashPoint "-": none) and kills it after `purchasesBeforeKill`
// reported purchases unless it died at its crash point first; then settles and checks.
RoundResult RunRound(const std::string& self, const std::string& folder, const std::string& crashPoint,
                     int purchasesBeforeKill);
// The buyer: buys products one after another, reporting each started
// purchase on `report`. Never returns.
[[noreturn]] void Buy(const std::string& folder, const std::string& crashPoint, int report);
// One start that grants what is left; exits 0 when the store has nothing unfinished.
[[noreturn]] void Settle(const std::string& folder);

}  // namespace purchase_kill_harness
