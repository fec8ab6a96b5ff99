/*
 * Pins down the short texts made from large amounts and from damage values. For amounts, the
 * digits are split into groups of three, the leading group is shown with cut decimals, and a
 * letter is chosen by the number of groups behind it. Numeric arguments are turned into digits
 * first and then follow the same path. Damage values are rounded instead of cut.
 */
#include "game/core/utilities/NumberConverter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The suffix index is (digits - 1) / 3 in whole numbers. "12345678901" has 11 digits, so the index
// is 3, the letter is B, and the leading group 12 with one decimal gives "$12.3B".
TEST(NumberConverter, AbbreviatesDigitTexts) {
  struct Case {
    std::string digits;
    int decimals;
    const char* cash;
    bool removeZeros;
    const char* expected;
  } cases[] = {
      {"999", 2, "", false, "999"},
      {"7", 2, "$", false, "$7"},
      {"1000", 2, "", true, "1K"},
      {"1000", 2, "", false, "1.00K"},
      {"1250000", 2, "", false, "1.25M"},
      {"123456", 2, "", false, "123.45K"},
      {"1234", 3, "", false, "1.23K"},  // the last digit is never shown
      {"1204", 2, "", true, "1.2K"},
      {"1999", 0, "", false, "1K"},    // cut, not rounded
      {"1999", -1, "", false, "1K"},
      {"12345678901", 1, "$", false, "$12.3B"},
      {std::string(79, '1'), 0, "", false, "1X"},  // index 26 has no suffix
      {std::string(81, '9'), 0, "", false, "999X"},
      {std::string(76, '5'), 0, "", false, "5Y"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NumberConverter::ReturnIdleMoneyString(c.digits, c.decimals, c.cash, c.removeZeros), c.expected)
        << c.digits << " " << c.decimals;
}

TEST(NumberConverter, NumbersAreRoundedDownToDigitsFirst) {
  EXPECT_EQ(NumberConverter::ReturnIdleMoneyString(1999.99, 2, "", false), "1.99K");
  EXPECT_EQ(NumberConverter::ReturnIdleMoneyString(1e21, 2, "", false), "1.00B");  // 22 digits: index 7
  EXPECT_EQ(NumberConverter::ReturnIdleMoneyString(int32_t{1250000}, 2, "", true), "1.25M");
}

// Halves go to the even neighbour, so 2.5 shows 2 and 3.5 shows 4. 999999 is still written out in
// full, while 1234567 is shortened without decimals.
TEST(NumberConverter, DamageTextsRoundHalfToEven) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {{2.5, "2"}, {3.5, "4"}, {999999, "999999"}, {1234567, "1M"}, {0, "0"}, {12.4, "12"}};
  for (const auto& c : cases) EXPECT_EQ(NumberConverter::ReturnDamageString(c.value), c.expected) << c.value;
}

// Letters occur more than once, such as B at 3 and 7 or K at 1 and 16, so a suffix alone does not
// tell the size of a number.
TEST(NumberConverter, SuffixTableRepeatsItsLetters) {
  const char* expected[] = {"X", "K", "M", "B", "T", "Q", "A", "B", "C", "D", "E", "F", "G", "H",
                            "I", "J", "K", "L", "M", "N", "O", "P", "R", "S", "Z", "Y", "X"};
  for (int i = 0; i <= 26; ++i) EXPECT_EQ(NumberConverter::GetPostpend(i), expected[i]) << i;
  EXPECT_EQ(NumberConverter::GetPostpend(-1), "X");
}

}  // namespace
