/*
 * Checks a multiplier gear's factor, its place in the scoring order and the text it shows.
 */
#include <gtest/gtest.h>

#include "game/battle/board/BoardTest.h"
#include "game/battle/board/MultiplierGearController.h"

using testing_support::BoardTest;

namespace {

using MultiplierGearTest = BoardTest;

TEST_F(MultiplierGearTest, ScalesTheChainScoreAfterEveryOtherGearAndShowsItsFactor) {
  Build(3, 3);
  auto* multiplier = Place<MultiplierGearController>("Board/Gears/GearMultiplierOne", 1, 1);
  ASSERT_NE(multiplier, nullptr);
  EXPECT_FLOAT_EQ(multiplier->MultiplierData.MultiplierValue, 1.5f);
  // Higher priorities are calculated first, so a negative one puts the multiplier behind gears at
  // zero or above.
  EXPECT_LT(multiplier->CalculationPrioirtyHigherFirst(), 0);
  multiplier->MultiplierData.MultiplierValue = 2;
  // A chain score of 2 times the factor 2 gives 4.
  EXPECT_FLOAT_EQ(multiplier->GetScoreValue(1 + 0 + 1), 4);
  EXPECT_EQ(multiplier->GetProductionDisplayString(), "x2");
  multiplier->MultiplierData.MultiplierValue = 1.5f;
  EXPECT_EQ(multiplier->GetProductionDisplayString(), "x1.5");
}

}  // namespace
