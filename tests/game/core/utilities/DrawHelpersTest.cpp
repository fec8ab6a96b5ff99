#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/random/KnuthRandom.h"
#include "game/core/utilities/MiscUtility.h"
#include "game/core/utilities/UsefulExtensions.h"

namespace {

using Tallowmere::Utility::RandomGenerator;
using Tallowmere::Utility::WeightedEntry;
namespace Misc = Tallowmere::Utility::MiscUtility;

// The same helpers draw from either generator, and a seed fixes the result.
template <class Rng>
std::vector<int> Drawn(int32_t seed) {
  Rng a(seed);
  std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
  Misc::Shuffle(list, &a);
  std::vector<WeightedEntry<int>> weights{{3, 10}, {1, 20}};
  for (int item : Misc::GetWeightedProportion(weights, 5, false, &a)) list.push_back(item);
  list.push_back(Misc::GetWeightedRandomResult(weights, &a).item);
  list.push_back(Misc::GetRandom(std::vector<int>{7, 8, 9}, a));
  UsefulExtensions::Shuffle(list, a);
  list.push_back(UsefulExtensions::GetRandom(list, a));
  return list;
}

TEST(DrawHelpers, EitherGeneratorAndTheSeedFixesTheResult) {
  EXPECT_EQ(Drawn<engine::KnuthRandom>(5), Drawn<engine::KnuthRandom>(5));
  EXPECT_NE(Drawn<engine::KnuthRandom>(5), Drawn<engine::KnuthRandom>(6));
  EXPECT_EQ(Drawn<RandomGenerator>(5), Drawn<RandomGenerator>(5));
}

// Shuffling from the end: for n = count down to 2, swap a draw below n with n - 1.
TEST(DrawHelpers, ShuffleFollowsItsRuleWithTheKnuthGenerator) {
  engine::KnuthRandom random(0), replay(0);
  std::vector<int> list{0, 1, 2, 3, 4};
  Misc::Shuffle(list, &random);
  std::vector<int> expected{0, 1, 2, 3, 4};
  for (int32_t n = 5; n > 1; --n) std::swap(expected[replay.Next(n)], expected[n - 1]);
  EXPECT_EQ(list, expected);
  std::vector<bool> flags{true, false, false};
  Misc::Shuffle(flags, &random);  // a vector of bool shuffles too
  EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
}

}  // namespace
