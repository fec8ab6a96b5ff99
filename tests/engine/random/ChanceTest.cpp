/*
 * Pins when a draw counts as a hit: 0.5 against 0.5 holds and 10.5 against 10 does not, while a
 * probability of zero or less fails even a draw of 0.
 */
#include <gtest/gtest.h>

#include "engine/random/Random.h"

namespace {

TEST(ChanceHolds, AtOrBelowTheProbabilityExceptThatZeroNeverHolds) {
  struct Case {
    float draw, probability;
    bool holds;
  };
  for (const Case& c : {Case{0, 0, false}, Case{0, -1, false}, Case{0, 1e-6f, true}, Case{0.5f, 0.5f, true},
                        Case{0.6f, 0.5f, false}, Case{1, 1, true}, Case{100, 100, true}, Case{10, 10, true},
                        Case{10.5f, 10, false}})
    EXPECT_EQ(engine::ChanceHolds(c.draw, c.probability), c.holds) << c.draw << " against " << c.probability;
}

}  // namespace
