#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "fuzz/entries/EntryList.h"

namespace fuzz {

namespace {

// A width or precision of millions of digits is legitimate and only costs
// memory and time: keep the fuzzer off them.
bool HasHugeCount(std::string_view text) {
  size_t run = 0;
  for (char c : text) {
    run = c >= '0' && c <= '9' ? run + 1 : 0;
    if (run > 4) return true;
  }
  return false;
}

engine::Value TakeArgument(Bytes& bytes) {
  switch (bytes.Take<uint8_t>() % 7) {
    case 0: return bytes.Take<int32_t>();
    case 1: return bytes.Take<int64_t>();
    case 2: return std::bit_cast<double>(bytes.Take<uint64_t>());
    case 3: return std::bit_cast<float>(bytes.Take<uint32_t>());
    case 4: return (bytes.Take<uint8_t>() & 1) != 0;
    case 5: return std::string(bytes.TakeText());
    default: return {};
  }
}

template <class T>
void CheckIntegerReadsBack(T value) {
  T again{};
  if (!engine::Strings::TryParse(engine::Strings::ToString(value), again) || again != value)
    Fail("an integer's text does not read back: " + std::to_string(value));
}

// The shortest text of a float or double reads back to the same value (a
// negative zero is written "0").
template <class T>
void CheckFloatReadsBack(T value) {
  if (std::isnan(value)) return;
  T again{};
  const std::string text = engine::Strings::ToString(value);
  if (!engine::Strings::TryParse(text, again) || again != value)
    Fail("a number's shortest text does not read back: " + text);
}

}  // namespace

// First bytes: up to three arguments (a type byte and its value, texts up to
// a NUL); the rest: the format string, used for the composite format and as
// each argument's own format.
void Format(std::string_view input) {
  Bytes bytes(input);
  std::vector<engine::Value> args;
  for (int count = bytes.Take<uint8_t>() % 4; count > 0; --count) args.push_back(TakeArgument(bytes));
  const std::string_view format = bytes.Rest();
  if (HasHugeCount(format)) return;
  try {
    (void)engine::Strings::Format(format, args);
  } catch (const engine::FormatException&) {
  }
  for (const engine::Value& arg : args) {
    try {
      (void)engine::Strings::ToString(arg, format);
    } catch (const engine::FormatException&) {
    }
  }
}

// First byte: the number styles; the rest: the text, read as each type.
void Numbers(std::string_view input) {
  Bytes bytes(input);
  const auto styles = static_cast<engine::Strings::NumberStyles>(bytes.Take<uint8_t>());
  const std::string_view text = bytes.Rest();
  int32_t i32 = 0;
  if (engine::Strings::TryParse(text, i32, styles)) CheckIntegerReadsBack(i32);
  int64_t i64 = 0;
  if (engine::Strings::TryParse(text, i64, styles)) CheckIntegerReadsBack(i64);
  float f = 0;
  if (engine::Strings::TryParse(text, f, styles)) CheckFloatReadsBack(f);
  double d = 0;
  if (engine::Strings::TryParse(text, d, styles)) CheckFloatReadsBack(d);
}

}  // namespace fuzz
