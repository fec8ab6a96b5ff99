// data_kill_harness [ROUNDS] [FOLDER]: kills a process that keeps saving the
// player's records, ROUNDS times (1,000 by default), and checks after each
// kill that every record file parses, none is lost, and nothing reported saved
// is lost. Exit status 0 when every round held.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "harness/KillHarness.h"

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--writer") kill_harness::Write(argv[2], std::atoi(argv[3]));
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
  std::string folder =
      argc > 2 ? argv[2] : (std::filesystem::temp_directory_path() / ("brassmoor-kill-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(folder);
  std::random_device seed;
  std::mt19937 random(seed());
  for (int round = 0; round < rounds; ++round) {
    auto result = kill_harness::RunRound(self, folder, 1 + static_cast<int>(random() % 6));
    if (!result.ok) {
      std::cerr << "round " << round << " failed: " << result.failure << " (files kept in " << folder << ")\n";
      return 1;
    }
    if ((round + 1) % 100 == 0) std::cout << round + 1 << " rounds held; counter " << result.loaded << "\n";
  }
  std::filesystem::remove_all(folder);
  std::cout << rounds << " kills during flushes: nothing lost\n";
  return 0;
}
