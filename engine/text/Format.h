#pragma once
// Composite formatting: "{index[,alignment][:format]}" items replaced by the
// arguments, "{{" and "}}" for literal braces.
//
//   Strings::Format("{0} of {1:00}", "Wave", 3)   -> "Wave of 03"
//   Strings::Format("{0:0.00}s", 1.5)              -> "1.50s"
//   Strings::Format("{0,5}|", 42)                  -> "   42|"
//
// Numbers follow NumberFormat.h (invariant culture); text and bool ignore the
// item's format ("True"/"False"); null gives "". An argument's text is never
// scanned for items again. A malformed format string or an index past the
// arguments throws FormatException, as the platform's formatting does.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Value.h"

namespace engine::Strings {

std::string Format(std::string_view format, std::span<const Value> args);

template <class... Args>
  requires(std::is_constructible_v<Value, const Args&> && ...)
std::string Format(std::string_view format, const Args&... args) {
  const Value values[] = {Value(args)..., Value()};  // one spare: no zero-length array
  return Format(format, std::span<const Value>(values, sizeof...(Args)));
}

// One value as text with an optional format ("F2", "0.00"...).
std::string ToString(const Value& value, std::string_view format = {});

}  // namespace engine::Strings
