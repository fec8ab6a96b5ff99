/*
 * Tests the width arithmetic of the clamped layout on plain numbers, with no scene objects. One
 * table drives the solver through growing, shrinking, capping and redistribution, and a second
 * test checks the totals a layout group would report. A child is written as minimum, preferred and
 * flexible width.
 */
#include "game/ui/lists/ClampedWidths.h"

#include <gtest/gtest.h>

namespace {

using ClampedWidths::Child;

struct SolveCase {
  const char* name;
  std::vector<Child> children;
  float available;
  float spacing;
  ClampedWidthSettings settings;
  std::vector<float> widths;
};

ClampedWidthSettings Settings(float globalMin, float globalMax, bool redistribute, bool forceExpand) {
  return {globalMin, globalMax, redistribute, forceExpand};
}

TEST(ClampedWidthsTest, Solve) {
  // A global limit of -1 means no limit.
  const ClampedWidthSettings plain = Settings(-1, -1, true, false);
  // Shrinking example: 70 less 10 of spacing leaves 60 for a preferred 100, so 40 must go. The
  // slacks are 40 and 10, giving 50 - 32 = 18 and 50 - 8 = 42.
  const SolveCase cases[] = {
      {"plain: preferred widths with room to spare", {{10, 50, 0}, {10, 50, 0}}, 200, 10, plain, {50, 50}},
      {"plain: grown by flexible weights", {{10, 50, 1}, {10, 50, 3}}, 200, 10, plain, {72.5f, 117.5f}},
      {"shrunk in proportion to slack", {{10, 50, 0}, {40, 50, 0}}, 70, 10, plain, {18, 42}},
      {"never below the minimum", {{10, 50, 0}, {10, 50, 0}}, 20, 10, plain, {10, 10}},
      {"a cap below the minimum keeps the minimum", {{60, 80, 0}}, 40, 0, Settings(-1, 30, true, false), {60}},
      {"the global minimum raises small children", {{5, 5, 0}, {5, 50, 0}}, 300, 0, Settings(20, -1, true, false),
       {20, 50}},
      {"force expand shares spare width equally", {{0, 10, 0}, {0, 10, 0}, {0, 10, 0}}, 90, 0,
       Settings(-1, -1, true, true), {30, 30, 30}},
      {"without force expand inflexible children keep their widths", {{0, 10, 0}, {0, 10, 0}}, 90, 0, plain,
       {10, 10}},
      {"a capped child's leftover goes to the others", {{0, 10, 0}, {0, 10, 0}, {35, 35, 0}}, 120, 0,
       Settings(-1, 40, true, true), {40, 40, 40}},
      {"no redistribution leaves the leftover", {{0, 10, 0}, {0, 10, 0}, {35, 35, 0}}, 120, 0,
       Settings(-1, 40, false, true), {31.6667f, 31.6667f, 40}},
      {"no children", {}, 100, 10, plain, {}},
  };
  for (const SolveCase& c : cases) {
    const std::vector<float> got = ClampedWidths::Solve(c.children, c.available, c.spacing, c.settings);
    // Stops the test on a wrong count, since the loop below indexes the expected widths by the
    // result's size.
    ASSERT_EQ(got.size(), c.widths.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.widths[i], 0.001f) << c.name << " child " << i;
  }
}

TEST(ClampedWidthsTest, InputsAddPaddingSpacingAndTheLimitedWidths) {
  // With a minimum of 15 the first total is 15 + 20 plus 20 of padding and spacing, 55. The second
  // child's preferred 5 is raised to its minimum 20, so the preferred total is 50 + 20 + 20 = 90.
  const std::vector<Child> children{{10, 50, 0}, {20, 5, 2}};
  EXPECT_EQ(ClampedWidths::Inputs(children, 10, 10, Settings(15, -1, true, false)),
            (ClampedWidths::Totals{55, 90, 2}));
  // Force expand counts the inflexible child as weight 1; a cap limits the preferred width.
  EXPECT_EQ(ClampedWidths::Inputs(children, 10, 10, Settings(-1, 30, true, true)),
            (ClampedWidths::Totals{50, 70, 3}));
}

}  // namespace
