/*
 * Turns numbers into short display text by working on their decimal digits instead of doing
 * arithmetic on the value. The public overloads choose a suffix table and go through FormatValue,
 * which answers NaN and the infinities itself. ToDecimal then splits a finite number into sign,
 * digits and exponent, and FormatDecimal shifts, cuts, groups and adds the suffix. The table that
 * reaches FormatDecimal must have at least one entry.
 */
#include "game/items/NumberExtension.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace NumberExtension {
namespace {

// A finite number as sign, significant digits and decimal exponent:
// value = ±0.d1d2d3… × 10^point.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading zeros; empty for zero
  int32_t point = 0;
};

// Without a precision, std::to_chars writes the shortest digits that read back as the same F, so a
// float must not be widened to double before this call. 1999 prints as 1.999e+03 and becomes
// digits 1999 with point 4.
template <class F>
Decimal ToDecimal(F value) {
  Decimal d;
  d.negative = std::signbit(value) && value != 0;
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  std::string_view text(buffer, static_cast<size_t>(end - buffer));  // "d.ddde+XX"
  size_t e = text.find('e');
  int32_t exponent = 0;
  // std::from_chars accepts a minus sign but no plus, so a plus is stepped over.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  if (d.digits.empty()) return {};
  d.point = exponent + 1;
  return d;
}

std::string Group(std::string_view integer) {
  std::string out;
  for (size_t i = 0; i < integer.size(); ++i) {
    // A comma goes before a digit when the count of digits from it to the end is a multiple of
    // three: 1234567 becomes 1,234,567.
    if (i > 0 && (integer.size() - i) % 3 == 0) out += ',';
    out += integer[i];
  }
  return out;
}

// The shortened text: divided by 1000 per suffix step (a shift of the decimal
// point), cut to `decimals` toward minus infinity, grouped, trailing zero
// decimals dropped.
std::string FormatDecimal(Decimal d, int32_t decimals, const std::vector<std::string>& table) {
  size_t step = 0;
  // 1999 goes from point 4 to point 1 and takes suffix 1. The last suffix ends the loop, so a
  // table of one entry leaves 1234567 as 1,234,567.
  while (!d.negative && !d.digits.empty() && d.point > 3 && step + 1 < table.size()) {
    d.point -= 3;
    ++step;
  }
  int32_t places = std::max(decimals, 0);
  // Digits left of the point and the kept decimals, as one run of digits.
  int32_t kept = d.point + places;
  std::string run;
  bool dropped = false;
  if (kept > 0) {
    run = d.digits.substr(0, std::min<size_t>(d.digits.size(), static_cast<size_t>(kept)));
    run.append(static_cast<size_t>(kept) - run.size(), '0');
    dropped = d.digits.size() > static_cast<size_t>(kept);
  } else {
    dropped = !d.digits.empty();
  }
  if (run.empty()) run = "0";
  // Cutting toward minus infinity makes a negative number larger in magnitude.
  if (d.negative && dropped) {
    // The carry runs left through nines: -9.99 with one decimal keeps 99, turns it into 00 and
    // gains a leading 1, which shows as -10.
    int32_t i = static_cast<int32_t>(run.size()) - 1;
    while (i >= 0 && run[static_cast<size_t>(i)] == '9') run[static_cast<size_t>(i--)] = '0';
    if (i < 0)
      run.insert(run.begin(), '1');
    else
      ++run[static_cast<size_t>(i)];
  }
  // The split below needs at least one integer digit. For -0.05 with one decimal the run is 1
  // here, is padded to 01 and shows as -0.1.
  if (static_cast<int32_t>(run.size()) < places + 1) run.insert(0, static_cast<size_t>(places + 1) - run.size(), '0');
  std::string integer = run.substr(0, run.size() - static_cast<size_t>(places));
  std::string fraction = run.substr(run.size() - static_cast<size_t>(places));
  fraction.erase(fraction.find_last_not_of('0') + 1);
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
  bool zero = integer == "0" && fraction.empty();
  std::string out = d.negative && !zero ? "-" : "";
  out += Group(integer);
  if (!fraction.empty()) out += "." + fraction;
  return out + table[step];
}

template <class F>
std::string FormatValue(F value, int32_t decimals, const std::vector<std::string>& table) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return FormatDecimal(ToDecimal(value), decimals, table);
}

}  // namespace

const std::vector<std::string>& FORMAT() {
  static const std::vector<std::string> table{"",  "K", "M", "B", "T", "Q", "A", "B", "C", "D", "E", "F", "G", "H",
                                              "I", "J", "K", "L", "M", "N", "O", "P", "R", "S", "Z", "Y", "X"};
  return table;
}

std::string Format(double value, int32_t decimals) { return FormatValue(value, decimals, FORMAT()); }
std::string Format(float value, int32_t decimals) { return FormatValue(value, decimals, FORMAT()); }
std::string Format(int32_t value, int32_t decimals) { return Format(static_cast<double>(value), decimals); }
std::string FormatNumber(double number, int32_t decimals) { return Format(number, decimals); }

// ".K.M" gives a blank suffix, K and M, so 1500 shows 1.5K. The last part is added after the loop
// because no dot follows it.
std::string FormatNumber(double number, std::string_view suffixes, int32_t decimals) {
  std::vector<std::string> table;
  size_t start = 0;
  for (size_t dot; (dot = suffixes.find('.', start)) != std::string_view::npos; start = dot + 1)
    table.emplace_back(suffixes.substr(start, dot - start));
  table.emplace_back(suffixes.substr(start));
  return FormatNumber(number, decimals, table);
}

std::string FormatNumber(double number, int32_t decimals, const std::vector<std::string>& table) {
  // FormatDecimal indexes the table even when nothing is shortened, so an empty table is replaced
  // by one blank suffix.
  if (table.empty()) return FormatValue(number, decimals, std::vector<std::string>{""});
  return FormatValue(number, decimals, table);
}

}  // namespace NumberExtension
