// rv_kill_harness [ROUNDS] [FOLDER] [POINT]: kills a process that keeps
// watching rewarded videos, ROUNDS times (200 by default), at every step of the
// exactly-once grant in turn (or always at POINT) and at random moments, and
// checks after each round that every earned video was granted exactly once.
// Exit status 0 when every round held.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "harness/RvKillHarness.h"

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--watcher") rv_kill_harness::Watch(argv[2], argv[3], std::atoi(argv[4]));
  if (argc == 3 && std::string(argv[1]) == "--settle") rv_kill_harness::Settle(argv[2]);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  const std::string folder = argc > 2 ? argv[2]
                                      : (std::filesystem::temp_directory_path() /
                                         ("brassmoor-rv-kill-" + std::to_string(::getpid())))
                                            .string();
  const std::string only = argc > 3 ? argv[3] : "";
  std::filesystem::remove_all(folder);
  std::random_device seed;
  std::mt19937 random(seed());
  const auto& points = rv_kill_harness::CrashPoints();
  long long earned = 0;
  for (int round = 0; round < rounds; ++round) {
    const std::string& point = only.empty() ? points[static_cast<size_t>(round) % points.size()] : only;
    auto result = rv_kill_harness::RunRound(self, folder, point, 1 + static_cast<int>(random() % 5));
    if (!result.ok) {
      std::cerr << "round " << round << " (" << point << ") failed: " << result.failure << " (files kept in "
                << folder << ")\n";
      return 1;
    }
    earned = result.earned;
  }
  std::filesystem::remove_all(folder);
  std::cout << rounds << " kills while watching rewarded videos: " << earned << " earned, each granted once\n";
  return 0;
}
