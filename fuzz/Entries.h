#pragma once
// The fuzz entries: one function per reader of outside input. Each takes the
// raw bytes a fuzzer made and pushes them through the reader the way the game
// or the server would meet them; bad input must come out as a logged error
// or a refused value, never as a crash, undefined behaviour or a broken
// invariant (an entry aborts on the invariants it checks).
//
// The same functions serve the libFuzzer program (fuzz/Target.cpp, built with
// BRASSMOOR_FUZZ) and the replay test that runs every committed seed and
// regression input in the ordinary test suite.
#include <span>
#include <string_view>

namespace fuzz {

using Entry = void (*)(std::string_view input);

struct Target {
  std::string_view name;  // the folder under fuzz/seeds/ and fuzz/regressions/
  Entry entry;
};

// Every target, in a fixed order.
std::span<const Target> Targets();
const Target* FindTarget(std::string_view name);

// Quiet engine, fresh state: called before the first input of a process.
void Prepare();

// Aborts with `what` on standard error: a broken invariant is a finding.
[[noreturn]] void Fail(std::string_view what);

}  // namespace fuzz
