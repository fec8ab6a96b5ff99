#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Exceptions.h"

namespace engine::Strings {
namespace {

// A decimal number: 0.digits x 10^scale, digits without leading or trailing
// zeros ("" is zero). 123.45 is {"12345", 3}; 0.00123 is {"123", -2}.
struct Digits {
  bool negative = false;
  std::string digits;
  int scale = 0;
  bool IsZero() const { return digits.empty(); }
};

void Normalise(Digits& d) {
  size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  d.digits.erase(0, lead);
  d.scale -= static_cast<int>(lead);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// Reads what to_chars writes, fixed ("123.45") or scientific ("1.2345e+02").
Digits FromChars(std::string_view text, bool negative) {
  Digits d;
  d.negative = negative;
  size_t e = text.find('e');
  std::string_view mantissa = text.substr(0, e);
  size_t point = mantissa.find('.');
  d.digits.assign(mantissa.substr(0, point));
  if (point != std::string_view::npos) d.digits.append(mantissa.substr(point + 1));
  int exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = text.substr(e + 1);
    if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
    std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
  }
  d.scale = static_cast<int>(point == std::string_view::npos ? mantissa.size() : point) + exponent;
  Normalise(d);
  return d;
}

Digits FromInteger(int64_t value) {
  Digits d;
  d.negative = value < 0;
  uint64_t magnitude = d.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  d.digits = std::to_string(magnitude);
  d.scale = static_cast<int>(d.digits.size());
  Normalise(d);
  return d;
}

template <class F>
Digits Shortest(F value) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  return FromChars({buf, r.ptr}, std::signbit(value));
}

// Every decimal digit of the binary value, none rounded away, so that rounding
// at any shown position is decided by the true value. A finite double is
// m x 2^e with m odd, whose fraction needs exactly -e decimals: at most 1074
// (the smallest subnormal), after at most 309 integer digits.
Digits Exact(double value) {
  double magnitude = std::fabs(value);
  if (magnitude == 0) return Digits{std::signbit(value), {}, 0};
  int exponent = 0;
  auto mantissa = static_cast<uint64_t>(std::ldexp(std::frexp(magnitude, &exponent), 53));
  int fractionBits = 53 - exponent - std::countr_zero(mantissa);
  char buf[1 + 309 + 1 + 1074];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, std::max(0, fractionBits));
  return FromChars({buf, r.ptr}, std::signbit(value));
}

// Keeps the first `keep` digits, rounding half away from zero.
void RoundAt(Digits& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.scale;
    }
  }
  Normalise(d);
}

// Appends the digits at positions [from, from + count) of d, zeros where it
// has none. Precisions run to 999,999,999, so zeros go in as one block.
void AppendDigits(std::string& out, const Digits& d, int from, int count) {
  const int size = static_cast<int>(d.digits.size());
  int before = std::clamp(-from, 0, count);  // positions left of the first digit
  int present = std::clamp(size - (from + before), 0, count - before);
  out.append(before, '0');
  if (present > 0) out.append(d.digits, from + before, present);
  out.append(count - before - present, '0');
}

std::string IntegerText(const Digits& d) {
  std::string s;
  AppendDigits(s, d, 0, std::max(0, d.scale));
  return s;
}

// prefix, then digits widened with leading zeros to `width`.
std::string ZeroPadded(std::string prefix, std::string_view digits, int width) {
  size_t zeros = static_cast<size_t>(std::max(0, width - static_cast<int>(digits.size())));
  prefix.reserve(prefix.size() + zeros + digits.size());
  prefix.append(zeros, '0');
  prefix += digits;
  return prefix;
}

std::string Grouped(const std::string& integer) {
  std::string out;
  for (size_t i = 0; i < integer.size(); ++i) {
    out += integer[i];
    size_t rest = integer.size() - 1 - i;
    if (rest > 0 && rest % 3 == 0) out += ',';
  }
  return out;
}

std::string Sign(const Digits& d) { return d.negative && !d.IsZero() ? "-" : ""; }

// Signed fixed-point text of d with `fraction` decimals, already rounded.
std::string Fixed(const Digits& d, int fraction, bool group) {
  std::string integer = IntegerText(d);
  if (integer.empty()) integer = "0";
  std::string out = Sign(d);
  out.reserve(out.size() + integer.size() * 4 / 3 + 1 + fraction + 2);  // room for a " %" suffix
  out += group ? Grouped(integer) : integer;
  if (fraction > 0) {
    out += '.';
    AppendDigits(out, d, d.scale, fraction);
  }
  return out;
}

std::string ExponentText(int exponent, int minDigits, bool upper, bool plusSign) {
  std::string out(1, upper ? 'E' : 'e');
  if (exponent < 0) out += '-';
  else if (plusSign) out += '+';
  return ZeroPadded(std::move(out), std::to_string(exponent < 0 ? -exponent : exponent), minDigits);
}

// Signed d.ddd plus exponent, d already rounded: `decimals` digits after the
// point, or as many as there are when trimZeros.
std::string Scientific(const Digits& d, int decimals, bool trimZeros, bool upper, int expDigits) {
  std::string out = Sign(d);
  int shown = trimZeros ? std::max(0, static_cast<int>(d.digits.size()) - 1) : decimals;
  out.reserve(out.size() + 2 + shown + 6);
  AppendDigits(out, d, 0, 1);
  if (shown > 0) {
    out += '.';
    AppendDigits(out, d, 1, shown);
  }
  return out + ExponentText(d.IsZero() ? 0 : d.scale - 1, expDigits, upper, true);
}

// The general format: fixed notation while the exponent lies in (-5, precision).
std::string General(const Digits& d, int precision, bool upper) {
  int exponent = d.IsZero() ? 0 : d.scale - 1;
  if (exponent > -5 && exponent < precision)
    return Fixed(d, std::max(0, static_cast<int>(d.digits.size()) - d.scale), false);
  return Scientific(d, 0, true, upper, 2);
}

struct Standard {
  char letter = 0;
  int precision = -1;  // -1: none given
};

[[noreturn]] void InvalidFormat() { throw FormatException("Format specifier was invalid."); }

// The largest precision a standard format takes. The text it asks for is that
// long (a gigabyte of digits at most), built in one pass; only the exact
// digits, at most 767 significant ones, are ever held apart from it.
constexpr int64_t kMaxPrecision = 999'999'999;

// A standard format is one letter and up to nine digits; anything else is custom.
bool ParseStandard(std::string_view format, Standard& out) {
  if (format.empty()) return true;
  char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  int64_t precision = -1;
  for (size_t i = 1; i < format.size(); ++i) {
    if (format[i] < '0' || format[i] > '9') return false;
    precision = (precision < 0 ? 0 : precision) * 10 + (format[i] - '0');
    if (precision > kMaxPrecision) InvalidFormat();
  }
  out = {c, static_cast<int>(precision)};
  return true;
}

// ---- custom patterns ------------------------------------------------------

std::vector<std::string_view> Sections(std::string_view format) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
      if (sections.size() == 2) break;  // a third ';' and beyond belong to the last section
    }
  }
  sections.push_back(format.substr(start));
  return sections;
}

struct Pattern {
  int integerSlots = 0;     // '0' and '#' before the point
  int firstIntegerZero = -1;
  int fractionSlots = 0;    // '0' and '#' after the point
  int lastFractionZero = 0; // fraction digits that always show
  bool group = false;
  int thousandsScale = 0;   // commas right before the point divide by 1000 each
  int percent = 0;
};

// Calls visit(kind, text) for each element of a section: kind 'd' digit slot
// (text is '0' or '#'), '.' the first point, ',' a comma, '%' percent, 'l' literal.
template <class Visit>
void Walk(std::string_view section, Visit visit) {
  bool point = false;
  for (size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    if (c == '\\' && i + 1 < section.size()) {
      visit('l', section.substr(++i, 1));
    } else if (c == '\'' || c == '"') {
      size_t end = section.find(c, i + 1);
      if (end == std::string_view::npos) end = section.size();
      visit('l', section.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == '0' || c == '#') {
      visit('d', section.substr(i, 1));
    } else if (c == '.' && !point) {
      point = true;
      visit('.', section.substr(i, 1));
    } else if (c == '.') {
      // later points are ignored
    } else if (c == ',') {
      visit(',', section.substr(i, 1));
    } else if (c == '%') {
      visit('%', section.substr(i, 1));
    } else {
      visit('l', section.substr(i, 1));
    }
  }
}

Pattern Analyse(std::string_view section) {
  Pattern p;
  bool afterPoint = false;
  int pendingCommas = 0;
  Walk(section, [&](char kind, std::string_view text) {
    switch (kind) {
      case 'd':
        if (afterPoint) {
          ++p.fractionSlots;
          if (text[0] == '0') p.lastFractionZero = p.fractionSlots;
        } else {
          if (pendingCommas > 0 && p.integerSlots > 0) p.group = true;
          pendingCommas = 0;
          if (text[0] == '0' && p.firstIntegerZero < 0) p.firstIntegerZero = p.integerSlots;
          ++p.integerSlots;
        }
        break;
      case '.':
        if (p.integerSlots > 0) p.thousandsScale += pendingCommas;
        pendingCommas = 0;
        afterPoint = true;
        break;
      case ',':
        if (!afterPoint) ++pendingCommas;
        break;
      case '%':
        ++p.percent;
        break;
      default:
        break;
    }
  });
  if (!afterPoint && p.integerSlots > 0) p.thousandsScale += pendingCommas;
  return p;
}

std::string ApplySection(Digits d, std::string_view section, bool withSign) {
  // The sign is the value's, not the rounded text's: -0.001 with "0.00" is "-0.00".
  const bool negative = d.negative && !d.IsZero();
  Pattern p = Analyse(section);
  if (!d.IsZero()) d.scale += 2 * p.percent - 3 * p.thousandsScale;
  RoundAt(d, d.scale + p.fractionSlots);

  std::string integer = IntegerText(d);
  int minInteger = p.firstIntegerZero >= 0 ? p.integerSlots - p.firstIntegerZero : 0;
  integer = ZeroPadded({}, integer, minInteger);
  std::string fraction;
  AppendDigits(fraction, d, d.scale, p.fractionSlots);
  int shownFraction = p.lastFractionZero;
  for (int i = p.fractionSlots - 1; i >= shownFraction; --i)
    if (fraction[i] != '0') {
      shownFraction = i + 1;
      break;
    }

  std::string out = withSign && negative ? "-" : "";
  const int length = static_cast<int>(integer.size());
  auto emitDigit = [&](int index) {
    out += integer[index];
    int rest = length - 1 - index;
    if (p.group && rest > 0 && rest % 3 == 0) out += ',';
  };
  int slot = 0;
  int fractionSlot = 0;
  bool afterPoint = false;
  bool integerDone = p.integerSlots == 0 && length == 0;
  Walk(section, [&](char kind, std::string_view text) {
    switch (kind) {
      case 'd':
        if (afterPoint) {
          if (fractionSlot < shownFraction) out += fraction[fractionSlot];
          ++fractionSlot;
        } else {
          int offset = p.integerSlots - length;  // slots left of the first digit
          if (slot == 0)
            for (int i = 0; i < -offset; ++i) emitDigit(i);  // digits beyond the slots
          if (slot - offset >= 0) emitDigit(slot - offset);
          ++slot;
        }
        break;
      case '.':
        if (p.integerSlots == 0 && !integerDone)
          for (int i = 0; i < length; ++i) emitDigit(i);
        integerDone = true;
        afterPoint = true;
        if (shownFraction > 0) out += '.';
        break;
      case '%':
        out += '%';
        break;
      case 'l':
        out += text;
        break;
      default:
        break;
    }
  });
  return out;
}

// True when `d` shows as zero in `section` (its scaling and fraction digits).
bool RoundsToZero(Digits d, std::string_view section) {
  Pattern p = Analyse(section);
  d.scale += 2 * p.percent - 3 * p.thousandsScale;
  RoundAt(d, d.scale + p.fractionSlots);
  return d.IsZero();
}

std::string Custom(Digits d, std::string_view format) {
  std::vector<std::string_view> sections = Sections(format);
  bool negative = d.negative && !d.IsZero();
  if (sections.size() == 1) return ApplySection(d, sections[0], true);
  std::string_view chosen = sections[0];
  bool sign = false;
  bool zeroSection = sections.size() > 2 && !sections[2].empty();
  if (negative && !sections[1].empty()) {
    d.negative = false;
    // Without a zero section, a negative value that rounds to zero in its own
    // section is a zero of the first.
    if (zeroSection || !RoundsToZero(d, sections[1])) chosen = sections[1];
  } else if (negative) {
    sign = true;
  }
  // A value that rounds to zero in its own section is shown by the zero section.
  if (zeroSection && (d.IsZero() || RoundsToZero(d, chosen))) return ApplySection(Digits{}, sections[2], false);
  return ApplySection(d, chosen, sign);
}

// ---- dispatch --------------------------------------------------------------

// F, N, P and E, alike for integers and fractions: d holds the exact digits.
std::string FixedPointOrExponent(Digits d, Standard s) {
  switch (s.letter) {
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      int fraction = s.precision < 0 ? 2 : s.precision;
      RoundAt(d, d.scale + fraction);
      return Fixed(d, fraction, s.letter == 'N' || s.letter == 'n');
    }
    case 'P':
    case 'p': {
      int fraction = s.precision < 0 ? 2 : s.precision;
      if (!d.IsZero()) d.scale += 2;
      RoundAt(d, d.scale + fraction);
      return Fixed(d, fraction, true) + " %";
    }
    case 'E':
    case 'e': {
      int decimals = s.precision < 0 ? 6 : s.precision;
      RoundAt(d, decimals + 1);
      return Scientific(d, decimals, false, s.letter == 'E', 3);
    }
    default:
      InvalidFormat();
  }
}

std::string FormatInteger(int64_t value, std::string_view format, int bits) {
  Standard s;
  Digits d = FromInteger(value);
  if (!ParseStandard(format, s)) return Custom(d, format);
  switch (s.letter) {
    case 0:
    case 'G':
    case 'g':
    case 'R':
    case 'r':
      if (s.precision > 0) {
        RoundAt(d, s.precision);
        return General(d, s.precision, s.letter == 'G');
      }
      return Sign(d) + (d.IsZero() ? "0" : IntegerText(d));
    case 'D':
    case 'd':
      return ZeroPadded(Sign(d), d.IsZero() ? "0" : IntegerText(d), s.precision);
    case 'X':
    case 'x': {
      uint64_t bitsValue = static_cast<uint64_t>(value);
      if (bits == 32) bitsValue &= 0xFFFFFFFFu;
      char buf[32];
      std::snprintf(buf, sizeof buf, s.letter == 'X' ? "%llX" : "%llx",
                    static_cast<unsigned long long>(bitsValue));
      return ZeroPadded({}, buf, s.precision);
    }
    default:
      return FixedPointOrExponent(std::move(d), s);
  }
}

std::string FormatFloating(double value, std::string_view format, bool single) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  Standard s;
  if (!ParseStandard(format, s)) {
    Digits d = Exact(value);
    RoundAt(d, single ? 7 : 15);
    return Custom(d, format);
  }
  // The fewest digits that read back; exponent form only when the exponent
  // reaches both 15 (7) and the number of those digits.
  auto shortest = [&](bool upper) {
    Digits digits = single ? Shortest(static_cast<float>(value)) : Shortest(value);
    return General(digits, std::max(single ? 7 : 15, static_cast<int>(digits.digits.size())), upper);
  };
  switch (s.letter) {
    case 0:
    case 'R':
    case 'r':
      return shortest(true);
    case 'G':
    case 'g': {
      if (s.precision <= 0) return shortest(s.letter == 'G');
      Digits d = Exact(value);
      RoundAt(d, s.precision);
      return General(d, s.precision, s.letter == 'G');
    }
    case 'D':
    case 'd':
    case 'X':
    case 'x':
      InvalidFormat();  // integer formats do not apply to fractions
    default:
      return FixedPointOrExponent(Exact(value), s);
  }
}

}  // namespace

std::string ToString(int64_t value, std::string_view format) { return FormatInteger(value, format, 64); }

std::string ToString(int32_t value, std::string_view format) { return FormatInteger(value, format, 32); }

std::string ToString(double value, std::string_view format) { return FormatFloating(value, format, false); }

std::string ToString(float value, std::string_view format) { return FormatFloating(value, format, true); }

}  // namespace engine::Strings
