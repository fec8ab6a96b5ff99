/*
 * Table-driven checks of number parsing and of comparing text without regard to case. Each row
 * pairs a text with the expected result of TryParse, which returns success and hands the number
 * back through its second argument. Single checks after the tables cover the edges of int64_t,
 * double and float, and the tests share no state.
 */
#include "engine/text/Parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Strings::NumberStyles;
using engine::Strings::TryParse;

TEST(InvariantParse, Integers) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {
      {"42", true, 42},   {" 42 ", true, 42},   {"-7", true, -7},    {"+7", true, 7},
      {"4.2", false, 0},  {"", false, 0},       {"  ", false, 0},    {"1,000", false, 0},
      {"12a", false, 0},  {"-", false, 0},      {"2147483647", true, 2147483647},
      {"2147483648", false, 0}, {"-2147483648", true, INT32_MIN}, {"-2147483649", false, 0},
  };
  for (const auto& c : cases) {
    // No row expects 99, so it shows whether a failed parse wrote to its output: "4.2" must return
    // false and leave 99 in place.
    int32_t out = 99;
    EXPECT_EQ(TryParse(c.text, out), c.ok) << c.text;
    EXPECT_EQ(out, c.ok ? c.value : 99) << c.text;
  }
  // The negative range reaches one further than the positive one, so the same digits parse with a
  // minus sign and overflow without it.
  int64_t big = 0;
  EXPECT_TRUE(TryParse("-9223372036854775808", big));
  EXPECT_EQ(big, INT64_MIN);
  EXPECT_FALSE(TryParse("9223372036854775808", big));
}

TEST(InvariantParse, FloatingPoint) {
  struct Case {
    const char* text;
    NumberStyles styles;
    bool ok;
    double value;
  } cases[] = {
      {"1e3", NumberStyles::Float, true, 1000},
      {" -2.5 ", NumberStyles::Float, true, -2.5},
      {".5", NumberStyles::Float, true, 0.5},
      {"5.", NumberStyles::Float, true, 5},
      {"1,5", NumberStyles::Float, false, 0},
      {"1,500.25", NumberStyles::FloatAndThousands, true, 1500.25},
      {"1e", NumberStyles::Float, false, 0},
      {".", NumberStyles::Float, false, 0},
      {"abc", NumberStyles::Float, false, 0},
      {"1.5", NumberStyles::Integer, false, 0},
  };
  for (const auto& c : cases) {
    double out = 99;
    EXPECT_EQ(TryParse(c.text, out, c.styles), c.ok) << c.text;
    // Only the return value counts for a text that is refused; unlike the integer table, this one
    // does not check what is left in out.
    if (c.ok) {
      EXPECT_EQ(out, c.value) << c.text;
    }
  }
  double d = 0;
  // A number too large for a double still parses, as infinity, whereas an integer past its range
  // is refused.
  EXPECT_TRUE(TryParse("1e400", d));
  EXPECT_TRUE(std::isinf(d));
  EXPECT_TRUE(TryParse("-Infinity", d));
  EXPECT_EQ(d, -std::numeric_limits<double>::infinity());
  float f = 0;
  EXPECT_TRUE(TryParse("0.1", f));
  EXPECT_EQ(f, 0.1f);  // read as a float directly, not through a double
}

// Only ASCII letters fold: the characters one bit apart from a letter's other
// case ("@" and "`", "[" and "{") and bytes of UTF-8 stay different.
TEST(InvariantParse, EqualsIgnoreCaseFoldsOnlyAsciiLetters) {
  struct Case {
    std::string_view a, b;
    bool equal;
  };
  const Case cases[] = {
      {"offerConditions", "OFFERCONDITIONS", true},
      {"Id", "id", true},
      {"a_1", "A_1", true},
      {"", "", true},
      {"id", "ids", false},
      {"@", "`", false},
      {"[", "{", false},
      {"\xC3\xA9", "\xC3\x89", false},  // é and É: their second bytes differ by the same bit
  };
  for (const auto& c : cases) EXPECT_EQ(engine::Strings::EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " " << c.b;
}

}  // namespace
