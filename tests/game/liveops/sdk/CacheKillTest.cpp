// kill -9 while the offers cache is replaced, 40 times, through the harness
// program: the file is never missing and never holds a torn text that reads as
// a document. The long run is `cache_kill_harness` (1,000 rounds).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(KillDuringCacheWrites, FortyRoundsLeaveOneWholeDocument) {
  const std::string folder = ::testing::TempDir() + "brassmoor-cache-kill-" + std::to_string(::getpid());
  const std::string command = std::string(BRASSMOOR_CACHE_KILL_HARNESS) + " 40 " + folder + " > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0)
      << "run " << BRASSMOOR_CACHE_KILL_HARNESS << " 40 to see the failing round";
}

}  // namespace
