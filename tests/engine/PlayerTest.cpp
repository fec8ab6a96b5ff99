#include <gtest/gtest.h>

#include "engine/loop/Player.h"

using namespace engine;

namespace {

// Modules often register their reset hook on first use, and first use can come
// from inside another module's reset: the walk must survive the list growing.
TEST(ResetHooks, AHookRegisteredDuringAResetRunsWithoutBreakingTheWalk) {
  // Hooks live as long as the process: they may refer to statics only.
  static int lateRuns = 0;
  static bool registered = false;
  AddResetHook([] {
    if (registered) return;
    registered = true;
    // Enough registrations to force the list to reallocate under the walk.
    for (int i = 0; i < 64; ++i) AddResetHook([] { ++lateRuns; });
  });
  ResetEngine();
  EXPECT_EQ(lateRuns, 64);
  const int before = lateRuns;
  ResetEngine();
  EXPECT_EQ(lateRuns, before + 64);
}

}  // namespace
