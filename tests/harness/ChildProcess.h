#pragma once
// The kill harnesses' children: this same program started again with other
// arguments (a new program, not a forked copy: the copy would lack the
// background writer's thread).
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace kill_harness {

// -1 when it cannot fork.
pid_t Spawn(const std::string& self, std::vector<std::string> args);

// Starts `self` with `args` and, last, the write end of a pipe on which the
// child reports ints; reads up to `reports` of them (fewer when the child died
// first, at a crash point of its own) and kills it. The last report read (0
// when none was), or none with `failure` set when no child could start.
std::optional<int> RunAndKill(const std::string& self, std::vector<std::string> args, int reports,
                              std::string& failure);

// Starts `self --settle folder` until one exits 0, at most three times: each
// start finishes what the killed child left; true when one settled.
bool SettleWithRestarts(const std::string& self, const std::string& folder);

}  // namespace kill_harness
