/*
 * Abbreviates a number by cutting up its decimal digits as text. The numeric forms turn their
 * value into digits and pass them to the text form, which keeps one to three leading digits, takes
 * decimals from those after them and adds the letter for the number of groups left. As characters
 * are only copied, nothing rounds up: 1999999 with one decimal gives 1.9M.
 */
#include "game/core/utilities/NumberConverter.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/Math.h"
#include "engine/text/NumberFormat.h"

namespace NumberConverter {

std::string_view GetPostpend(int32_t index) {
  // 7, 16 and 18 repeat earlier letters, and 22 follows 21 without a "Q": the shipped table.
  static constexpr std::array<std::string_view, 26> suffixes{
      "X", "K", "M", "B", "T", "Q", "A", "B", "C", "D", "E", "F", "G",
      "H", "I", "J", "K", "L", "M", "N", "O", "P", "R", "S", "Z", "Y"};
  // Numbers of 79 digits or more reach index 26, past the table, and so end in "X".
  return index >= 1 && index < static_cast<int32_t>(suffixes.size()) ? suffixes[index] : "X";
}

std::string ReturnIdleMoneyString(std::string_view s, int32_t decimalLength, std::string_view cashString,
                                  bool removeDecimalsIfZero) {
  const int32_t n = static_cast<int32_t>(s.size());
  std::string out(cashString);
  if (n <= 3) return out.append(s);
  // lead is 1 to 3 and index counts the groups of three behind it: 7 digits give 1 and 2 (M), 6
  // digits give 3 and 1 (K).
  const int32_t lead = (n - 1) % 3 + 1;
  const int32_t index = (n - 1) / 3;
  out.append(s.substr(0, lead));
  // The outer max matters for a negative decimalLength, which substr would otherwise take as a
  // huge length.
  int32_t count = std::max(0, std::min(decimalLength, n - lead - 1));
  std::string_view decimals = s.substr(lead, count);
  if (removeDecimalsIfZero)
    while (!decimals.empty() && decimals.back() == '0') decimals.remove_suffix(1);
  if (decimalLength >= 1 && !decimals.empty()) out.append(".").append(decimals);
  return out.append(GetPostpend(index));
}

std::string ReturnIdleMoneyString(double moneyValue, int32_t decimalLength, std::string_view cashString,
                                  bool removeDecimalsIfZero) {
  char digits[400];  // the largest double has 309 digits
  std::snprintf(digits, sizeof digits, "%.0f", std::floor(moneyValue));
  return ReturnIdleMoneyString(std::string_view(digits), decimalLength, cashString, removeDecimalsIfZero);
}

std::string ReturnIdleMoneyString(int32_t moneyValue, int32_t decimalLength, std::string_view cashString,
                                  bool removeDecimalsIfZero) {
  return ReturnIdleMoneyString(std::string_view(std::to_string(moneyValue)), decimalLength, cashString,
                               removeDecimalsIfZero);
}

std::string ReturnDamageString(double value) {
  // This rounded text only settles whether to abbreviate; the short form is cut from the value
  // itself.
  std::string text = engine::Strings::ToString(engine::Mathf::RoundHalfEven(value));
  if (text.size() < 7) return text;
  return ReturnIdleMoneyString(value, 0, "", false);
}

}  // namespace NumberConverter
