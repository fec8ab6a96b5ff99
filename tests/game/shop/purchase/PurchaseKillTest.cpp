// kill -9 during store purchases, 50 times, through the harness program: every
// paid transaction is granted exactly once. The long run is
// `purchase_kill_harness` (1,000 rounds).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(KillDuringPurchases, FiftyRoundsGrantEveryPaidTransactionOnce) {
  const std::string folder = ::testing::TempDir() + "brassmoor-purchase-kill-" + std::to_string(::getpid());
  const std::string command = std::string(BRASSMOOR_PURCHASE_KILL_HARNESS) + " 50 " + folder + " > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0)
      << "run " << BRASSMOOR_PURCHASE_KILL_HARNESS << " 50 to see the failing round";
}

}  // namespace
