/*
 * Expands composite format strings in one pass from left to right, copying literal text and
 * replacing each item with its argument's text. The parsing helpers share the position `i` and
 * move it forward, and any syntax error throws, so no partial result is returned.
 */
#include "engine/text/Format.h"

#include "engine/core/Exceptions.h"
#include "engine/text/NumberFormat.h"

namespace engine::Strings {

namespace {

[[noreturn]] void BadFormat() { throw FormatException("Input string was not in a correct format."); }

// Needs at least one digit and leaves `i` on the first character after the number. The limit is
// tested after every digit, so n never exceeds 10,000,009 and cannot overflow an int. It applies
// to indexes and widths alike.
int ReadNumber(std::string_view format, size_t& i) {
  if (i >= format.size() || format[i] < '0' || format[i] > '9') BadFormat();
  int n = 0;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    n = n * 10 + (format[i++] - '0');
    if (n > 1'000'000) BadFormat();
  }
  return n;
}

void SkipBlanks(std::string_view format, size_t& i) {
  while (i < format.size() && format[i] == ' ') ++i;
}

}  // namespace

std::string ToString(const Value& value, std::string_view format) {
  return std::visit(
      [&](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) return {};
        else if constexpr (std::is_same_v<T, bool>) return v ? "True" : "False";
        else if constexpr (std::is_same_v<T, std::string>) return v;
        else if constexpr (std::is_arithmetic_v<T>) return ToString(v, format);
        else if constexpr (std::is_same_v<T, std::shared_ptr<const nlohmann::ordered_json>>)
          return v ? v->dump() : std::string();
        else return v ? "[Collection]" : std::string();
      },
      value.Get());
}

std::string Format(std::string_view format, std::span<const Value> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    // Outside an item a closing brace is valid only when doubled.
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      BadFormat();
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // For "{0,-5:00}" and the argument 7, index is 0, left is true, width is 5 and itemFormat is
    // "00". The text "07" then gets a pad of 3 on its right.
    ++i;
    SkipBlanks(format, i);
    int index = ReadNumber(format, i);
    SkipBlanks(format, i);
    int width = 0;
    bool left = false;
    if (i < format.size() && format[i] == ',') {
      ++i;
      SkipBlanks(format, i);
      if (i < format.size() && format[i] == '-') {
        left = true;
        ++i;
      }
      width = ReadNumber(format, i);
      SkipBlanks(format, i);
    }
    std::string_view itemFormat;
    if (i < format.size() && format[i] == ':') {
      size_t start = ++i;
      while (i < format.size() && format[i] != '}') {
        // An item's format cannot contain braces: the first '}' ends it and a '{' is an error.
        if (format[i] == '{') BadFormat();
        ++i;
      }
      itemFormat = format.substr(start, i - start);
    }
    if (i >= format.size() || format[i] != '}') BadFormat();
    ++i;
    // Checked after the item's syntax, so a malformed item is reported as such even if its index
    // is also out of range.
    if (index >= static_cast<int>(args.size()))
      throw FormatException(
          "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    std::string text = ToString(args[index], itemFormat);
    // The width is a minimum, counted in bytes: longer text makes pad negative and is kept whole.
    int pad = width - static_cast<int>(text.size());
    if (pad > 0 && !left) out.append(pad, ' ');
    out += text;
    if (pad > 0 && left) out.append(pad, ' ');
  }
  return out;
}

}  // namespace engine::Strings
