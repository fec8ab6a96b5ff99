// purchase_kill_harness [ROUNDS] [FOLDER]: kills a process that keeps buying
// store products, ROUNDS times (1,000 by default), at every step of the grant
// order in turn and at random purchases, and checks after each round that
// every paid transaction was granted exactly once. Exit status 0 when every
// round held.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "harness/PurchaseKillHarness.h"

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--buyer")
    purchase_kill_harness::Buy(argv[2], argv[3], std::atoi(argv[4]));
  if (argc == 3 && std::string(argv[1]) == "--settle") purchase_kill_harness::Settle(argv[2]);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
  std::string folder = argc > 2 ? argv[2]
                                : (std::filesystem::temp_directory_path() /
                                   ("brassmoor-purchase-kill-" + std::to_string(::getpid())))
                                      .string();
  std::filesystem::remove_all(folder);
  std::random_device seed;
  std::mt19937 random(seed());
  const auto& points = purchase_kill_harness::CrashPoints();
  int paid = 0;
  for (int round = 0; round < rounds; ++round) {
    const std::string& point = points[static_cast<size_t>(round) % points.size()];
    auto result = purchase_kill_harness::RunRound(self, folder, point, 1 + static_cast<int>(random() % 5));
    if (!result.ok) {
      std::cerr << "round " << round << " (" << point << ") failed: " << result.failure << " (files kept in "
                << folder << ")\n";
      return 1;
    }
    paid = result.paid;
    if ((round + 1) % 100 == 0) std::cout << round + 1 << " rounds held; " << paid << " paid transactions\n";
  }
  std::filesystem::remove_all(folder);
  std::cout << rounds << " kills during purchases: " << paid << " paid transactions, each granted once\n";
  return 0;
}
