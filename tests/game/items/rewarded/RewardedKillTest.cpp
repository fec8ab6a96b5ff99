// kill -9 at each step of a rewarded video's grant, through the harness
// program: every earned video is granted exactly once, and nothing else is.
// The long run is `rv_kill_harness` (200 rounds over every step).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

class KillDuringRewardedGrants : public ::testing::TestWithParam<const char*> {};

TEST_P(KillDuringRewardedGrants, EveryEarnedVideoIsGrantedOnce) {
  const std::string point = GetParam();
  const std::string folder =
      ::testing::TempDir() + "brassmoor-rv-kill-" + std::to_string(::getpid()) + "-" + point;
  const std::string command =
      std::string(BRASSMOOR_RV_KILL_HARNESS) + " 4 " + folder + " " + point + " > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0)
      << "run " << BRASSMOOR_RV_KILL_HARNESS << " 4 FOLDER " << point << " to see the failing round";
}

// Before the SDK records the earned video; after it records it, before the
// game hears of it; after the grant in memory; after the commit's journal;
// as the commit returns, its files only queued on the background writer;
// between two of their renames there; after the commit, before the SDK is
// told; and at random moments.
INSTANTIATE_TEST_SUITE_P(Steps, KillDuringRewardedGrants,
                         ::testing::Values("rv-before-ledger", "rv-ledger-written", "rv-granted", "journal-written",
                                           "all-written", "one-file-renamed", "rv-committed", "-"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name.empty() ? std::string("Random") : name;
                         });

}  // namespace
