/*
 * Checks free helper functions for rounding, ranges, edit distance, formulas, timer texts,
 * checksums and random picks, mostly through tables of inputs and expected results. Random helpers
 * are tested in two ways: exact equality where two generators share a seed, and loose bounds on
 * counts where the distribution matters. The proportion helper also rewrites the weights in the
 * list it is given, so some tests inspect that list after the call. The clipboard is engine-wide
 * state, and its test resets the engine itself.
 */
#include "game/core/utilities/MiscUtility.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/loop/Player.h"
#include "engine/platform/Clipboard.h"

namespace {

using namespace Tallowmere::Utility;
using namespace Tallowmere::Utility::MiscUtility;

TEST(MiscUtility, RoundsToAStepHalfToEven) {
  // The value is divided by the step, rounded, and multiplied back: 12.5 / 5 = 2.5 goes to the
  // even 2 and gives 10, while 17.5 / 5 = 3.5 goes to 4 and gives 20.
  EXPECT_EQ(RoundToNearest(12.5f, 5, RoundingType::Round), 10);
  EXPECT_EQ(RoundToNearest(17.5f, 5, RoundingType::Round), 20);
  EXPECT_EQ(RoundToNearest(13.0, 2, RoundingType::Round), 12.0);
  EXPECT_EQ(RoundToNearest(7, 5, RoundingType::Floor), 5);
  EXPECT_EQ(RoundToNearest(7, 5, RoundingType::Ceiling), 10);
  // Floor goes towards negative infinity and not towards zero: -7 / 5 = -1.4 becomes -2, which
  // gives -10.
  EXPECT_EQ(RoundToNearest(-7, 5, RoundingType::Floor), -10);
  EXPECT_EQ(RoundToNearest(7, 5, static_cast<RoundingType>(9)), 5);  // unknown types round
  EXPECT_EQ(RoundToNearestFloat(0.75f, 0.5f, RoundingType::Round), 1.0f);
  EXPECT_EQ(RoundToNearest(7.0f, 0, RoundingType::Round), 0);  // no undefined conversion
}

// IsInRangeOf treats the number as an index, so 3 lies outside a list of three and an empty list
// has no valid index. IsInRange includes both of its bounds.
TEST(MiscUtility, RangeTests) {
  const std::vector<int> empty, three{1, 2, 3};
  EXPECT_FALSE(IsInRangeOf(0, empty));
  EXPECT_TRUE(IsInRangeOf(2, three));
  EXPECT_FALSE(IsInRangeOf(3, three));
  EXPECT_TRUE(IsInRange(5, 5, 5));
}

// Upper and lower case count as different. Distance is measured in characters, not bytes: "é"
// takes two bytes in UTF-8 but is one replacement away from "e". "flaw" becomes "lawn" by dropping
// the f and adding an n, which makes 2.
TEST(MiscUtility, EditDistance) {
  struct Case {
    const char* s;
    const char* t;
    int expected;
  } cases[] = {{"", "abc", 3}, {"abc", "", 3}, {"flaw", "lawn", 2}, {"a", "A", 1}, {"kitten", "sitting", 3},
               {"é", "e", 1}, {"日本", "日本", 0}};
  for (const auto& c : cases) EXPECT_EQ(ComputeNearestStringLevenshteinDistance(c.s, c.t), c.expected) << c.s;
}

// The variable may be written X or x, so "2*X+x" with 3 is 6 + 3 = 9. Division keeps its fraction
// even for whole operands, and a minus sign may directly follow another operator.
TEST(MiscUtility, EvaluatesFormulas) {
  struct Case {
    const char* formula;
    int x;
    double expected;
  } cases[] = {{"2*X+x", 3, 9},       {"(1+2)*3", 0, 9}, {"7/2", 0, 3.5}, {"7%3", 0, 1},
               {"-x*2", 4, -8},       {"X*X", -3, 9},    {" 1.5 + .5 ", 0, 2}, {"2*-X", 3, -6}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(EvaluateFormula(c.formula, c.x), c.expected) << c.formula;
}

TEST(MiscUtility, InvalidFormulasThrowWithTheCause) {
  for (const char* bad : {"2*y", "", "(1+2", "1+", "1 2", "abs(1)", "1^2"}) {
    try {
      EvaluateFormula(bad, 1);
      ADD_FAILURE() << "no throw for " << bad;
    } catch (const engine::ArgumentException& e) {
      EXPECT_STREQ(e.what(), "Invalid formula.") << bad;
      // The outer message is the same for each bad formula, and the real cause travels as a nested
      // exception. If nothing were nested, rethrow_if_nested would simply return and the
      // expectation would fail.
      EXPECT_THROW(std::rethrow_if_nested(e), engine::FormatException) << bad;
    }
  }
}

TEST(MiscUtility, CountdownTexts) {
  struct Case {
    float value;
    const char* expected;
  } cases[] = {{0, "00:00"}, {59.2f, "01:00"}, {125, "02:05"}, {6000, "100:00"}, {0.01f, "00:01"}};
  for (const auto& c : cases) EXPECT_EQ(ConvertTimeToTimer(c.value), c.expected) << c.value;
}

TEST(MiscUtility, SeededValuesAndLerp) {
  EXPECT_EQ(GetRandomValueBetween(Vector2Int{1, 6}, 42), GetRandomValueBetween(Vector2Int{1, 6}, 42));
  // An integer pair includes both ends, whereas a floating pair leaves out its upper end.
  for (int seed = 0; seed < 50; ++seed) {
    int v = GetRandomValueBetween(Vector2Int{1, 2}, seed);
    EXPECT_TRUE(v == 1 || v == 2);
    double d = GetRandomValueBetween(engine::Vector2{2, 3}, seed);
    EXPECT_TRUE(d >= 2 && d < 3);
  }
  // At the top of the int range: both ends still drawn, the same draw as any range of that span.
  std::set<int32_t> top;
  for (int seed = 0; seed < 50; ++seed) {
    int32_t v = GetRandomValueBetween(Vector2Int{INT32_MAX - 1, INT32_MAX}, seed);
    // Subtracting the lower end leaves the bare draw, which has to match that of {0, 1} for the
    // same seed. An exclusive upper bound of INT32_MAX + 1 would not fit in 32 bits, which makes
    // this range the critical one.
    EXPECT_EQ(v - (INT32_MAX - 1), GetRandomValueBetween(Vector2Int{0, 1}, seed)) << seed;
    top.insert(v);
    EXPECT_EQ(GetRandomValueBetween(Vector2Int{INT32_MAX, INT32_MAX}, seed), INT32_MAX);
  }
  EXPECT_EQ(top.size(), 2u);
  // The factor is clamped to 0..1, so 1.5 stops at the end value and -1 at the start value.
  EXPECT_EQ(Lerp(10, 20, 1.5), 20);
  EXPECT_EQ(Lerp(10, 20, -1), 10);
  EXPECT_EQ(Lerp(10, 20, 0.25), 12.5);
}

TEST(MiscUtility, CopiesToTheClipboard) {
  CopyToClipboard("user-1234");
  EXPECT_EQ(engine::Clipboard::GetText(), "user-1234");
  engine::ResetEngine();
  EXPECT_EQ(engine::Clipboard::GetText(), "");
}

// The sum starts at 17, and each item multiplies it by 31 and adds the item's own value. {1, 2}
// gives 528 * 31 + 2 = 16370 and {2, 1} gives 529 * 31 + 1 = 16400. A null pointer adds 0 but
// still takes part in the multiplication.
TEST(MiscUtility, ChecksumDependsOnOrder) {
  EXPECT_EQ(ComputeChecksum(std::vector<int>{}), 17);
  EXPECT_EQ(ComputeChecksum(std::vector<int>{1, 2}), (17 * 31 + 1) * 31 + 2);
  EXPECT_NE(ComputeChecksum(std::vector<int>{1, 2}), ComputeChecksum(std::vector<int>{2, 1}));
  EXPECT_EQ(ComputeChecksum(std::vector<const int*>{nullptr}), 17 * 31);
}

TEST(MiscUtility, ShuffleIsReproducibleFromASeed) {
  std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
  RandomGenerator ra(7), rb(7);
  Shuffle(a, &ra);
  Shuffle(b, &rb);
  EXPECT_EQ(a, b);
  EXPECT_EQ(ra.Next(1000), rb.Next(1000));  // the same number of draws
  std::vector<int> one{1};
  RandomGenerator r1(3), untouched(3);
  Shuffle(one, &r1);
  EXPECT_EQ(r1.Next(1000), untouched.Next(1000));  // a single element draws nothing
}

// The weights 1, 1, 2 become 0.25, 0.25, 0.5. Ten results give shares of 2.5, 2.5 and 5, of which
// the whole parts 2, 2 and 5 are filled in order. The tenth place is drawn at random, so only the
// first nine are compared.
TEST(MiscUtility, WeightedProportionFillsWholeSharesThenUniform) {
  std::vector<WeightedEntry<char>> entries{{1, 'A'}, {1, 'B'}, {2, 'C'}};
  RandomGenerator rng(1);
  std::vector<char> result = GetWeightedProportion(entries, 10, false, &rng);
  ASSERT_EQ(result.size(), 10u);
  EXPECT_EQ(std::string(result.begin(), result.begin() + 9), "AABBCCCCC");
  EXPECT_EQ(entries[2].weight, 0.5f);  // the caller's entries are normalised

  std::vector<WeightedEntry<char>> threeOne{{3, 'A'}, {1, 'B'}};
  // The shares are 2.25 and 0.75, so A fills two places, B gets none for certain, and the third
  // place is drawn.
  result = GetWeightedProportion(threeOne, 3, false, &rng);
  EXPECT_EQ(result[0], 'A');
  EXPECT_EQ(result[1], 'A');

  std::vector<WeightedEntry<char>> none{{5, 'A'}};
  // Asking for no results returns an empty list but still normalises the weights, here from 5 to
  // 1.
  EXPECT_TRUE(GetWeightedProportion(none, 0, false, &rng).empty());
  EXPECT_EQ(none[0].weight, 1.0f);
}

// Weights that add up to zero cannot be divided by their sum, so each of the four entries is set
// to 0.25 instead.
TEST(MiscUtility, AllZeroWeightsAreUniform) {
  std::vector<WeightedEntry<int>> zeros{{0, 1}, {0, 2}, {0, 3}, {0, 4}};
  RandomGenerator rng(5);
  std::map<int, int> counts;
  for (int i = 0; i < 100; ++i)
    for (int v : GetWeightedProportion(zeros, 4, false, &rng)) ++counts[v];
  for (const auto& e : zeros) EXPECT_FLOAT_EQ(e.weight, 0.25f);
  ASSERT_EQ(counts.size(), 4u);
  for (auto [item, count] : counts) EXPECT_GT(count, 50) << item;  // ~100 each, all from draws
}

TEST(MiscUtility, WeightedProportionItemsAreReproducibleButShuffled) {
  auto run = [](int seed) {
    std::vector<WeightedEntry<int>> e{{1, 1}, {1, 2}, {1, 3}};
    RandomGenerator rng(seed);
    auto r = GetWeightedProportion(e, 7, true, &rng);
    // Sorting removes the order before the comparison, so the test claims equal contents for equal
    // seeds and nothing about their sequence.
    std::sort(r.begin(), r.end());
    return r;
  };
  EXPECT_EQ(run(11), run(11));
}

TEST(MiscUtility, WeightedRandomResultWalksTheWeights) {
  std::vector<WeightedEntry<char>> entries{{0, 'Z'}, {1, 'A'}, {3, 'B'}};
  RandomGenerator rng(9);
  std::map<char, int> counts;
  for (int i = 0; i < 4000; ++i) ++counts[GetWeightedRandomResult(entries, &rng).item];
  EXPECT_EQ(counts['Z'], 0);
  // With weights 1 and 3, A is expected in a quarter of the 4000 picks. The standard deviation is
  // about 27, so a margin of 150 leaves ample room.
  EXPECT_NEAR(counts['A'], 1000, 150);
  EXPECT_NEAR(counts['B'], 3000, 150);
  std::vector<WeightedEntry<char>> allZero{{0, 'Z'}, {0, 'Y'}};
  EXPECT_EQ(GetWeightedRandomResult(allZero, &rng).item, 'Z');  // r = 0 takes the first entry
}

}  // namespace
