#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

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
      {-0.001, "0.00", "-0.00"},  // the value's sign, though its digits round to zero
      {-0.0, "0.00", "0.00"},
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
  EXPECT_THROW(ToString(1, "F1000000000"), engine::FormatException);
  EXPECT_THROW(ToString(1.0, "E1000000000"), engine::FormatException);
  EXPECT_THROW(ToString(1, "D99999999999"), engine::FormatException);  // more digits than an int holds
}

// Every decimal digit of the binary value, not only the first few dozen.
TEST(NumberFormat, ExtremeValuesPrintTheirExactDigits) {
  const std::string maxDigits =
      "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878"
      "171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075"
      "868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026"
      "184124858368";
  const double max = std::numeric_limits<double>::max();
  EXPECT_EQ(ToString(max, "F2"), maxDigits + ".00");
  EXPECT_EQ(ToString(-max, "F0"), "-" + maxDigits);
  std::string grouped = ToString(max, "N0");
  EXPECT_EQ(grouped.substr(0, 12), "179,769,313,");
  EXPECT_EQ(grouped.substr(grouped.size() - 12), ",124,858,368");
  EXPECT_EQ(ToString(1e23, "F0"), "99999999999999991611392");
  EXPECT_EQ(ToString(5e-324, "E50"), "4.94065645841246544176568792868221372365059802614325E-324");
  EXPECT_EQ(ToString(INT64_MAX, "N0"), "9,223,372,036,854,775,807");
  EXPECT_EQ(ToString(INT64_MIN, "F1"), "-9223372036854775808.0");
  EXPECT_EQ(ToString(INT64_MAX, "E18"), "9.223372036854775807E+018");
}

// Past the exact digits a long precision shows zeros; the text is built in one
// pass, so a precision in the hundreds of thousands costs only its length.
TEST(NumberFormat, PrecisionsBeyondTwoDigits) {
  const std::string tenth = "1000000000000000055511151231257827021181583404541015625";  // 0.1 exactly
  EXPECT_EQ(ToString(0.1, "F100"), "0." + tenth + std::string(100 - tenth.size(), '0'));
  EXPECT_EQ(ToString(0.1, "G999999999"), "0." + tenth);
  EXPECT_EQ(ToString(1.0, "E340"), "1." + std::string(340, '0') + "E+000");
  std::string smallest = ToString(5e-324, "F1100");
  EXPECT_EQ(smallest.substr(0, 327), "0." + std::string(323, '0') + "49");
  EXPECT_EQ(smallest.substr(1076 - 10, 10), "3447265625");  // its last exact digit is the 1074th
  EXPECT_EQ(smallest.substr(1076), std::string(1102 - 1076, '0'));

  const int n = 100'000;
  EXPECT_EQ(ToString(int32_t{-42}, "D100000"), "-" + std::string(n - 2, '0') + "42");
  EXPECT_EQ(ToString(0.5, "P100000"), "50." + std::string(n, '0') + " %");
  EXPECT_EQ(ToString(-1234.5, "N100000"), "-1,234.5" + std::string(n - 1, '0'));
  EXPECT_EQ(ToString(1.5, "E100000"), "1.5" + std::string(n - 1, '0') + "E+000");
  EXPECT_EQ(ToString(255, "X100000"), std::string(n - 2, '0') + "FF");
}

}  // namespace
