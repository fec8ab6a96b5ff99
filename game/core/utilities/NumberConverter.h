#pragma once
// Large numbers written short, one letter per power of a thousand
// (1,250,000 with two decimals is "1.25M"). Decimals are cut, never rounded,
// and the last digit of the number is never shown as a decimal.
#include <cstdint>
#include <string>
#include <string_view>

namespace NumberConverter {

// `moneyString` is a text of digits; a leading minus sign counts as a digit.
std::string ReturnIdleMoneyString(std::string_view moneyString, int32_t decimalLength,
                                  std::string_view cashString, bool removeDecimalsIfZero);
// The value rounded down to a whole number, then abbreviated as its digits.
std::string ReturnIdleMoneyString(double moneyValue, int32_t decimalLength, std::string_view cashString,
                                  bool removeDecimalsIfZero);
std::string ReturnIdleMoneyString(int32_t moneyValue, int32_t decimalLength, std::string_view cashString,
                                  bool removeDecimalsIfZero);
// The value rounded half to even; abbreviated without decimals once it takes 7 characters or more.
std::string ReturnDamageString(double value);
// The suffix of a power of a thousand: 1 "K", 2 "M", 3 "B" ... 25 "Y"; "X" otherwise.
std::string_view GetPostpend(int32_t index);

}  // namespace NumberConverter
