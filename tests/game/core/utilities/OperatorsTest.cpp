/*
 * Covers three groups of helpers: parsing text into numbers, comparing two values by an operator,
 * and calculating with two values by an operator. The last two accept plain types as well as boxed
 * engine values, and the boxed forms have rules of their own for empty, text and mixed operands.
 * Tests distinguish cases that return a fixed result from those that throw, since callers depend
 * on which one they get.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "game/core/utilities/ComparisonOperator.h"
#include "game/core/utilities/Operator.h"
#include "game/core/utilities/StringExtensions.h"

namespace {

using namespace Utility;
using ComparisonOperatorExtensions::IsValid;
using OperatorExtension::Calculate;

TEST(StringExtensions, ParsesWithTheInvariantCultureOrFallsBack) {
  EXPECT_EQ(StringExtensions::ToInt("  42 "), 42);
  // Text with a fraction does not parse as an integer. It is not cut to 4, and the given default
  // is returned.
  EXPECT_EQ(StringExtensions::ToInt("4.2", 7), 7);
  EXPECT_EQ(StringExtensions::ToFloat("1e3"), 1000.0f);
  EXPECT_EQ(StringExtensions::ToDouble(" -2.5"), -2.5);
  EXPECT_EQ(StringExtensions::ToFloat("abc", 1.5f), 1.5f);
}

// Without a default, the same message must reach both the error log and the exception. A comma is
// not accepted as a decimal sign, and empty text leaves two spaces in a row in the message.
TEST(StringExtensions, UnparsableTextWithoutDefaultLogsAndThrows) {
  struct Case {
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {[] { (void)StringExtensions::ToInt("4.2"); }, "Cannot convert 4.2 to int"},
      {[] { (void)StringExtensions::ToFloat("1,5"); }, "Cannot convert 1,5 to float"},
      {[] { (void)StringExtensions::ToDouble(""); }, "Cannot convert  to double"},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps earlier messages out, so the list must hold exactly one
    // text.
    engine::LogCapture log;
    try {
      c.call();
      ADD_FAILURE() << "no throw for " << c.message;
    } catch (const engine::FormatException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{c.message});
  }
}

TEST(ComparisonOperator, ComparesByTheTable) {
  EXPECT_TRUE(IsValid(ComparisonOperator::NOT_EQUAL, 3, 4));
  // NONE is false even for equal operands, and bools are ordered with false below true.
  EXPECT_FALSE(IsValid(ComparisonOperator::NONE, 1, 1));
  EXPECT_TRUE(IsValid(ComparisonOperator::INFERIOR, false, true));
  EXPECT_TRUE(IsValid(ComparisonOperator::SUPERIOR_OR_EQUAL, int64_t{5}, int64_t{5}));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN is unequal to everything, itself included, so of these comparisons only NOT_EQUAL holds.
  EXPECT_FALSE(IsValid(ComparisonOperator::EQUAL, nan, nan));
  EXPECT_FALSE(IsValid(ComparisonOperator::INFERIOR_OR_EQUAL, nan, 1.0));
  EXPECT_TRUE(IsValid(ComparisonOperator::NOT_EQUAL, nan, nan));
  EXPECT_THROW(IsValid(static_cast<ComparisonOperator>(6), 1, 1), engine::ArgumentOutOfRange);
}

TEST(ComparisonOperator, BoxedOperandsMustShareTheirType) {
  EXPECT_TRUE(IsValid(ComparisonOperator::SUPERIOR, engine::Value(2.5f), engine::Value(1.0f)));
  // An empty value or a text operand makes the comparison false without an exception, even for two
  // equal texts. Two numbers of different types throw instead.
  EXPECT_FALSE(IsValid(ComparisonOperator::EQUAL, engine::Value(), engine::Value(1)));
  EXPECT_FALSE(IsValid(ComparisonOperator::EQUAL, engine::Value("a"), engine::Value("a")));
  EXPECT_THROW(IsValid(ComparisonOperator::EQUAL, engine::Value(1), engine::Value(1.0)), engine::InvalidCast);
}

TEST(Operator, IntegerAndFloatingArithmetic) {
  EXPECT_EQ(Calculate(Operator::DIVISION, 7, 2), 3);
  EXPECT_EQ(Calculate(Operator::DIVISION, 7.0f, 2.0f), 3.5f);
  // The remainder takes the sign of the left operand: -7 = -2 * 3 - 1, hence -1. The same holds
  // for floating values.
  EXPECT_EQ(Calculate(Operator::MODULO, -7, 3), -1);
  EXPECT_EQ(Calculate(Operator::MODULO, -7.5, 2.0), -1.5);
  // The result is the second operand, although the first one is not zero.
  EXPECT_EQ(Calculate(Operator::SET_WHEN_NOT_INITIALIZED, 1, 9), 9);
  // Floating division by zero follows the usual floating rules and gives infinity or NaN, unlike
  // the integer case.
  EXPECT_TRUE(std::isinf(Calculate(Operator::DIVISION, 1.0, 0.0)));
  EXPECT_TRUE(std::isnan(Calculate(Operator::MODULO, 1.0f, 0.0f)));
  EXPECT_THROW(Calculate(static_cast<Operator>(7), 1, 1), engine::ArgumentOutOfRange);
}

// Plain C++ leaves these operations undefined, so each needs a fixed result. Dividing by zero
// gives 0, the remainder by zero gives the left operand, and results that do not fit wrap around,
// as when the maximum plus 1 becomes the lowest value.
TEST(Operator, IntegerEdgesGiveTheirStatedResults) {
  constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(Calculate(Operator::DIVISION, 5, 0), 0);
  EXPECT_EQ(Calculate(Operator::MODULO, 5, 0), 5);
  EXPECT_EQ(Calculate(Operator::DIVISION, lowest, -1), lowest);
  EXPECT_EQ(Calculate(Operator::MODULO, lowest, -1), 0);
  EXPECT_EQ(Calculate(Operator::ADDITION, std::numeric_limits<int32_t>::max(), 1), lowest);
  EXPECT_EQ(Calculate(Operator::DIVISION, std::numeric_limits<int64_t>::min(), int64_t{-1}),
            std::numeric_limits<int64_t>::min());
}

TEST(Operator, BoolTakesOnlySet) {
  EXPECT_FALSE(Calculate(Operator::SET, true, false));
  EXPECT_THROW(Calculate(Operator::ADDITION, true, false), engine::ArgumentOutOfRange);
}

TEST(Operator, BoxedOperandsDispatchOnTheFirst) {
  EXPECT_EQ(Calculate(Operator::MULTIPLICATION, engine::Value(int64_t{3}), engine::Value(int64_t{4})),
            engine::Value(int64_t{12}));
  // An empty or text first operand gives a boxed false whatever the second one is. A numeric first
  // operand demands a second one of the same type, otherwise the call throws.
  EXPECT_EQ(Calculate(Operator::ADDITION, engine::Value(), engine::Value(1)), engine::Value(false));
  EXPECT_EQ(Calculate(Operator::ADDITION, engine::Value("a"), engine::Value(1)), engine::Value(false));
  EXPECT_THROW(Calculate(Operator::ADDITION, engine::Value(1), engine::Value(1.0f)), engine::InvalidCast);
}

}  // namespace
