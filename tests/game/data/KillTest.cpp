// kill -9 during flushes, 50 times, through the harness program: every record
// file parses, none is lost, and nothing reported saved is lost. The long run
// is `data_kill_harness` (1,000 rounds).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(KillDuringFlushes, FiftyRoundsLoseNothingSaved) {
  const std::string folder = ::testing::TempDir() + "brassmoor-kill-" + std::to_string(::getpid());
  const std::string command = std::string(BRASSMOOR_KILL_HARNESS) + " 50 " + folder + " > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << "run " << BRASSMOOR_KILL_HARNESS << " 50 to see the failing round";
}

}  // namespace
