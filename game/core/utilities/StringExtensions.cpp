/*
 * Parses trimmed text through one shared template; the public functions differ only in number
 * style, result type and the type name used in the error.
 */
#include "game/core/utilities/StringExtensions.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/text/Parse.h"

namespace Utility::StringExtensions {

namespace {

template <class T>
T Convert(std::string_view text, std::optional<T> defaultValue, engine::Strings::NumberStyles styles,
          const char* typeName) {
  T value{};
  if (engine::Strings::TryParse(engine::Strings::Trim(text), value, styles)) return value;
  // Checked before anything is logged, so a caller that supplies a default gets it silently for
  // text that does not parse.
  if (defaultValue) return *defaultValue;
  // Quotes the text as it was passed in, with its outer white space, not the trimmed form that was
  // parsed.
  std::string message = "Cannot convert " + std::string(text) + " to " + typeName;
  engine::Log::Error(message);
  throw engine::FormatException(message);
}

}  // namespace

int32_t ToInt(std::string_view text, std::optional<int32_t> defaultValue) {
  return Convert(text, defaultValue, engine::Strings::NumberStyles::Integer, "int");
}

float ToFloat(std::string_view text, std::optional<float> defaultValue) {
  return Convert(text, defaultValue, engine::Strings::NumberStyles::Float, "float");
}

double ToDouble(std::string_view text, std::optional<double> defaultValue) {
  return Convert(text, defaultValue, engine::Strings::NumberStyles::Float, "double");
}

}  // namespace Utility::StringExtensions
