#include "engine/text/NumberFormat.h"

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

// Reads "d.ddde±x" (as printf and to_chars write it) into digits.
Digits FromScientific(const char* text, bool negative) {
  Digits d;
  d.negative = negative;
  const char* p = text;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits += *p;
  int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  d.scale = exponent + 1;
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
  auto r = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific);
  *r.ptr = '\0';
  return FromScientific(buf, std::signbit(value));
}

// Enough exact digits that rounding at any shown position is decided by them.
Digits Exact(double value) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.80e", std::fabs(value));
  return FromScientific(buf, std::signbit(value));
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

char DigitAt(const Digits& d, int index) {
  return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

std::string IntegerText(const Digits& d) {
  std::string s;
  for (int i = 0; i < d.scale; ++i) s += DigitAt(d, i);
  return s;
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

// Fixed-point text of |d| with `fraction` decimals, already rounded.
std::string Fixed(const Digits& d, int fraction, bool group) {
  std::string integer = IntegerText(d);
  if (integer.empty()) integer = "0";
  std::string out = group ? Grouped(integer) : integer;
  if (fraction > 0) {
    out += '.';
    for (int i = 0; i < fraction; ++i) out += DigitAt(d, d.scale + i);
  }
  return out;
}

std::string ExponentText(int exponent, int minDigits, bool upper, bool plusSign) {
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
  std::string out(1, upper ? 'E' : 'e');
  if (exponent < 0) out += '-';
  else if (plusSign) out += '+';
  return out + digits;
}

// d.ddd plus exponent, |d| already rounded: `decimals` digits after the point,
// or as many as there are when trimZeros.
std::string Scientific(const Digits& d, int decimals, bool trimZeros, bool upper, int expDigits) {
  std::string out(1, DigitAt(d, 0));
  int shown = trimZeros ? std::max(0, static_cast<int>(d.digits.size()) - 1) : decimals;
  if (shown > 0) {
    out += '.';
    for (int i = 1; i <= shown; ++i) out += DigitAt(d, i);
  }
  return out + ExponentText(d.IsZero() ? 0 : d.scale - 1, expDigits, upper, true);
}

// The general format: fixed notation while the exponent lies in (-5, precision).
std::string General(const Digits& d, int precision, bool upper) {
  int exponent = d.IsZero() ? 0 : d.scale - 1;
  if (exponent > -5 && exponent < precision) {
    std::string integer = IntegerText(d);
    if (integer.empty()) integer = "0";
    int fraction = std::max(0, static_cast<int>(d.digits.size()) - d.scale);
    std::string out = integer;
    if (fraction > 0) {
      out += '.';
      for (int i = 0; i < fraction; ++i) out += DigitAt(d, d.scale + i);
    }
    return Sign(d) + out;
  }
  return Sign(d) + Scientific(d, 0, true, upper, 2);
}

struct Standard {
  char letter = 0;
  int precision = -1;  // -1: none given
};

// A standard format is one letter and at most two digits; anything else is custom.
bool ParseStandard(std::string_view format, Standard& out) {
  if (format.empty()) return true;
  char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  int precision = -1;
  for (size_t i = 1; i < format.size(); ++i) {
    if (format[i] < '0' || format[i] > '9') return false;
    precision = (precision < 0 ? 0 : precision) * 10 + (format[i] - '0');
    if (precision > 99) throw FormatException("Format specifier was invalid.");
  }
  out = {c, precision};
  return true;
}

[[noreturn]] void InvalidFormat() { throw FormatException("Format specifier was invalid."); }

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
  Pattern p = Analyse(section);
  if (!d.IsZero()) d.scale += 2 * p.percent - 3 * p.thousandsScale;
  RoundAt(d, d.scale + p.fractionSlots);

  std::string integer = IntegerText(d);
  int minInteger = p.firstIntegerZero >= 0 ? p.integerSlots - p.firstIntegerZero : 0;
  while (static_cast<int>(integer.size()) < minInteger) integer.insert(integer.begin(), '0');
  std::string fraction;
  for (int i = 0; i < p.fractionSlots; ++i) fraction += DigitAt(d, d.scale + i);
  int shownFraction = p.lastFractionZero;
  for (int i = p.fractionSlots - 1; i >= shownFraction; --i)
    if (fraction[i] != '0') {
      shownFraction = i + 1;
      break;
    }

  std::string out = withSign ? Sign(d) : "";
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

std::string FormatInteger(int64_t value, std::string_view format, int bits) {
  Standard s;
  if (!ParseStandard(format, s)) return Custom(FromInteger(value), format);
  Digits d = FromInteger(value);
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
    case 'd': {
      std::string text = d.IsZero() ? "0" : IntegerText(d);
      while (static_cast<int>(text.size()) < s.precision) text.insert(text.begin(), '0');
      return Sign(d) + text;
    }
    case 'X':
    case 'x': {
      uint64_t bitsValue = static_cast<uint64_t>(value);
      if (bits == 32) bitsValue &= 0xFFFFFFFFu;
      char buf[32];
      std::snprintf(buf, sizeof buf, s.letter == 'X' ? "%llX" : "%llx",
                    static_cast<unsigned long long>(bitsValue));
      std::string text = buf;
      while (static_cast<int>(text.size()) < s.precision) text.insert(text.begin(), '0');
      return text;
    }
    default:
      break;
  }
  return {};  // the floating-point letters are handled by the caller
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
  const int roundTripDigits = single ? 7 : 15;
  // The fewest digits that read back; exponent form only when the exponent
  // reaches both 15 (7) and the number of those digits.
  auto shortest = [&](bool upperCase) {
    Digits digits = single ? Shortest(static_cast<float>(value)) : Shortest(value);
    return General(digits, std::max(roundTripDigits, static_cast<int>(digits.digits.size())), upperCase);
  };
  Digits d = Exact(value);
  bool upper = s.letter >= 'A' && s.letter <= 'Z';
  switch (s.letter) {
    case 0:
    case 'R':
    case 'r':
      return shortest(true);
    case 'G':
    case 'g':
      if (s.precision <= 0) return shortest(upper);
      RoundAt(d, s.precision);
      return General(d, s.precision, upper);
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      int fraction = s.precision < 0 ? 2 : s.precision;
      RoundAt(d, d.scale + fraction);
      return Sign(d) + Fixed(d, fraction, s.letter == 'N' || s.letter == 'n');
    }
    case 'P':
    case 'p': {
      int fraction = s.precision < 0 ? 2 : s.precision;
      if (!d.IsZero()) d.scale += 2;
      RoundAt(d, d.scale + fraction);
      return Sign(d) + Fixed(d, fraction, true) + " %";
    }
    case 'E':
    case 'e': {
      int decimals = s.precision < 0 ? 6 : s.precision;
      RoundAt(d, decimals + 1);
      return Sign(d) + Scientific(d, decimals, false, upper, 3);
    }
    default:
      InvalidFormat();
  }
}

bool IsFloatingLetter(std::string_view format) {
  Standard s;
  if (format.empty() || !ParseStandard(format, s)) return false;
  switch (s.letter) {
    case 'F': case 'f': case 'N': case 'n': case 'P': case 'p': case 'E': case 'e':
      return true;
    case 'G': case 'g': case 'R': case 'r': case 'D': case 'd': case 'X': case 'x':
      return false;
    default:
      InvalidFormat();
  }
}

}  // namespace

std::string ToString(int64_t value, std::string_view format) {
  if (IsFloatingLetter(format)) return FormatFloating(static_cast<double>(value), format, false);
  return FormatInteger(value, format, 64);
}

std::string ToString(int32_t value, std::string_view format) {
  if (IsFloatingLetter(format)) return FormatFloating(value, format, false);
  return FormatInteger(value, format, 32);
}

std::string ToString(double value, std::string_view format) {
  Standard s;
  if (ParseStandard(format, s) && (s.letter == 'D' || s.letter == 'd' || s.letter == 'X' || s.letter == 'x'))
    InvalidFormat();  // integer formats do not apply to fractions
  return FormatFloating(value, format, false);
}

std::string ToString(float value, std::string_view format) {
  Standard s;
  if (ParseStandard(format, s) && (s.letter == 'D' || s.letter == 'd' || s.letter == 'X' || s.letter == 'x'))
    InvalidFormat();
  return FormatFloating(value, format, true);
}

}  // namespace engine::Strings
