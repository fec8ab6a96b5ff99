/*
 * Checks how numbers become short text: a value is divided by thousands, cut to a maximum number
 * of decimals and given a suffix from a table. The cut goes downward, trailing zeros are dropped,
 * and whatever the last suffix cannot shorten is grouped with commas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/items/NumberExtension.h"

namespace {

using NumberExtension::Format;

// 1050 becomes 1.05, is cut to 1.0 and shown as 1K, and 999999.9 stays 999.9K instead of reaching
// 1M. A suffix alone does not tell the size: B stands for both 2.5e9 and 1e21. Past the last one
// the number grows, so 1e84 is 1,000,000X.
TEST(NumberExtension, ShortensAndCutsNeverRoundingUp) {
  struct Case {
    double value;
    int decimals;
    const char* expected;
  };
  for (Case c : {Case{0, 1, "0"},
                 Case{5, 1, "5"},
                 Case{999, 1, "999"},
                 Case{999.99, 1, "999.9"},
                 Case{1000, 1, "1K"},
                 Case{1050, 1, "1K"},
                 Case{1234, 1, "1.2K"},
                 Case{1999, 1, "1.9K"},
                 Case{1234567, 1, "1.2M"},
                 Case{2.5e9, 1, "2.5B"},
                 Case{1999, 0, "1K"},
                 Case{12.7, 0, "12"},
                 Case{1234, 2, "1.23K"},
                 Case{0.5, 3, "0.5"},
                 Case{0.0004, 3, "0"},
                 Case{1e21, 1, "1B"},
                 Case{999999.9, 1, "999.9K"},
                 Case{1e84, 1, "1,000,000X"},
                 Case{1e90, 0, "1,000,000,000,000X"},
                 Case{2.02e46, 1, "20.2J"}}) {
    EXPECT_EQ(Format(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
  }
}

// In binary, 0.29 * 100 comes out just below 29, so scaling and flooring would give 0.28. The
// expected texts follow the decimal digits.
TEST(NumberExtension, TwoDecimalCutsWorkOnTheDecimalDigits) {
  struct Case {
    double value;
    const char* expected;
  };
  for (Case c : {Case{2010, "2.01K"}, Case{1150, "1.15K"}, Case{1.13, "1.13"}, Case{4.35, "4.35"}, Case{0.29, "0.29"},
                 Case{1.005, "1"}, Case{123456, "123.45K"}, Case{9.999, "9.99"}}) {
    EXPECT_EQ(Format(c.value, 2), c.expected) << c.value;
  }
}

// Cutting downward moves negatives away from zero: -0.25 gives -0.3, and -9.99 gives -10.
TEST(NumberExtension, NegativesAreNeverDividedAndCutDownward) {
  EXPECT_EQ(Format(-1500.0, 1), "-1,500");
  EXPECT_EQ(Format(-0.25, 1), "-0.3");
  EXPECT_EQ(Format(-0.001, 1), "-0.1");
  EXPECT_EQ(Format(-9.99, 1), "-10");
  EXPECT_EQ(Format(-2.0, 0), "-2");
  EXPECT_EQ(Format(-0.0, 1), "0");
}

TEST(NumberExtension, NonFiniteValuesHaveDefinedText) {
  EXPECT_EQ(Format(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(Format(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(Format(-std::numeric_limits<double>::infinity()), "-Infinity");
  EXPECT_EQ(Format(std::numeric_limits<float>::infinity()), "Infinity");
  // Divided by 1e78 the largest double is about 1.797e230, a number of 231 digits, so the first
  // comma group is exactly 179.
  EXPECT_EQ(Format(std::numeric_limits<double>::max(), 0).substr(0, 3), "179");
}

TEST(NumberExtension, OverloadsAgree) {
  for (int32_t value : {0, 7, 999, 1000, 1234, 987654, 2147483647, -45000}) {
    EXPECT_EQ(Format(value), Format(static_cast<double>(value))) << value;
    // The double side goes through float as well, because 2147483647 is not exact in a float and
    // becomes 2147483648.
    EXPECT_EQ(Format(static_cast<float>(value), 2), Format(static_cast<double>(static_cast<float>(value)), 2)) << value;
  }
  EXPECT_EQ(Format(0.1f, 1), "0.1");
  // Widened to double, 1.13f is about 1.12999999 and would be cut to 1.12, so the float's own
  // digits have to count.
  EXPECT_EQ(Format(1.13f, 2), "1.13");
  EXPECT_EQ(NumberExtension::FormatNumber(2500.0), "2.5K");
}

TEST(NumberExtension, CallersSuffixTable) {
  EXPECT_EQ(NumberExtension::FormatNumber(1500, "pts.k.m", 1), "1.5k");
  EXPECT_EQ(NumberExtension::FormatNumber(12, "pts.k.m", 1), "12pts");
  // The first entry is for undivided values. Three entries allow two divisions, so 5e9 stops at
  // 5,000m, and an empty table allows none.
  EXPECT_EQ(NumberExtension::FormatNumber(5e9, "pts.k.m", 0), "5,000m");
  EXPECT_EQ(NumberExtension::FormatNumber(5e9, 1, std::vector<std::string>{}), "5,000,000,000");
  // The first entry and 26 powers of a thousand, the last of them 1e78.
  EXPECT_EQ(NumberExtension::FORMAT().size(), 27u);
  EXPECT_EQ(NumberExtension::FORMAT()[16], "K");
}

}  // namespace
