#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Exceptions.h"

namespace {

using engine::Strings::ToString;

struct DoubleCase {
  double value;
  const char* format;
  const char* expected;
};

TEST(NumberFormat, DoublesWithStandardAndCustomFormats) {
  const DoubleCase cases[] = {
      // shortest round trip, exponent form outside (1E-05, 1E+15)
      {0.1, "", "0.1"},
      {1.5, "", "1.5"},
      {-2.0, "", "-2"},
      {1e15, "", "1E+15"},
      {123456789012345.0, "", "123456789012345"},
      {0.0001, "", "0.0001"},
      {0.00001, "", "1E-05"},
      {0.0, "", "0"},
      // exponent 15, but its 17 shortest digits fit without an exponent
      {1844674407370955.25, "", "1844674407370955.2"},
      {1844674407370955.25, "R", "1844674407370955.2"},
      {1.2345678901234568e20, "R", "1.2345678901234568E+20"},
      // fixed, number, percent, exponent, general
      {3.14159, "F2", "3.14"},
      {3.14159, "F5", "3.14159"},
      {2.5, "F0", "3"},
      {-2.5, "F0", "-3"},
      {0.125, "F2", "0.13"},     // an exact half goes away from zero
      {2.675, "F2", "2.67"},     // the binary value lies below the half
      {-0.001, "F2", "0.00"},    // no minus sign on a zero result
      {1234567.891, "N2", "1,234,567.89"},
      {1234.5, "N0", "1,235"},
      {0.256, "P1", "25.6 %"},
      {1234.5678, "E2", "1.23E+003"},
      {1234.5678, "e3", "1.235e+003"},
      {1234.5678, "G3", "1.23E+03"},
      {0.5, "G", "0.5"},
      {0.1 + 0.2, "R", "0.30000000000000004"},
      // custom patterns
      {3.14159, "0.00", "3.14"},
      {2.675, "0.00", "2.68"},  // 15 significant digits first
      {5.0, "00", "05"},
      {123.0, "00", "123"},
      {0.5, "#.##", ".5"},
      {1.0, "0.##", "1"},
      {1.2, "0.0#", "1.2"},
      {1234567.0, "#,##0", "1,234,567"},
      {1234567.0, "#,##0,", "1,235"},  // a comma before the point scales by 1000
      {0.25, "0%", "25%"},
      {-1.5, "0.0", "-1.5"},
      {-1.5, "0.0;(0.0)", "(1.5)"},
      {0.0, "0.0;(0.0);zero", "zero"},
      {0.001, "0.0;(0.0);zero", "zero"},
      // a negative value that rounds to zero in the second section takes the first
      {-0.001, "+0.00;-0.00", "+0.00"},
      {-0.006, "+0.00;-0.00", "-0.01"},
      {-0.04, "0.0;(0.0)", "0.0"},
      {12.0, "'x'0'x'", "x12x"},
      {12.0, "\\#0", "#12"},
      {1234.0, "00-00", "12-34"},
      {std::numeric_limits<double>::infinity(), "F2", "Infinity"},
      {std::numeric_limits<double>::quiet_NaN(), "", "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(NumberFormat, FloatsUseTheirOwnPrecision) {
  EXPECT_EQ(ToString(0.1f), "0.1");
  EXPECT_EQ(ToString(1e7f), "1E+07");
  EXPECT_EQ(ToString(1234567.0f), "1234567");
  EXPECT_EQ(ToString(2.675f, "0.00"), "2.68");
  EXPECT_EQ(ToString(0.3f, "F5"), "0.30000");
}

TEST(NumberFormat, Integers) {
  struct Case {
    int64_t value;
    const char* format;
    const char* expected;
  } cases[] = {
      {42, "", "42"},          {-42, "", "-42"},       {7, "D3", "007"},       {-7, "D3", "-007"},
      {7, "00", "07"},         {1234567, "N0", "1,234,567"}, {5, "F2", "5.00"}, {255, "X", "FF"},
      {255, "x4", "00ff"},     {12345, "G2", "1.2E+04"}, {0, "#", ""},         {0, "0", "0"},
      {INT64_MIN, "", "-9223372036854775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " " << c.format;
  EXPECT_EQ(ToString(int32_t{-1}, "X"), "FFFFFFFF");
}

TEST(NumberFormat, MalformedStandardFormatsThrow) {
  EXPECT_THROW(ToString(1.0, "Q"), engine::FormatException);
  EXPECT_THROW(ToString(1.0, "D2"), engine::FormatException);  // integer format on a fraction
  EXPECT_THROW(ToString(1, "F100"), engine::FormatException);
}

}  // namespace
