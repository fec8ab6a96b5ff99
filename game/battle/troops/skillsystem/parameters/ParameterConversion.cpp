/*
 * Converts a JSON value to the bool, int, float or double that a parameter type asks for. Convert
 * picks the helper by type, and each helper accepts booleans, numbers and text. What does not fit
 * goes to Refuse, which throws InvalidCast, so no default is ever substituted.
 */
#include "game/battle/troops/skillsystem/parameters/ParameterConversion.h"

#include <cmath>
#include <limits>

#include "engine/text/Parse.h"

namespace ParameterConversion {
namespace {

[[noreturn]] void Refuse(const engine::json::Json& value, const char* to) {
  throw engine::InvalidCast("Invalid conversion of " + engine::json::ShortText(value) + " to " + to);
}

// Text is trimmed and matched without regard to case, so " TRUE " is true, but the text "1" is
// refused although the number 1 is true.
bool ToBool(const engine::json::Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0;
  if (value.is_string()) {
    std::string text(engine::Strings::Trim(value.get<std::string>()));
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true") return true;
    if (text == "false") return false;
  }
  Refuse(value, "bool");
}

int32_t ToInt(const engine::json::Json& value) {
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_number_integer()) {
    // Caps large unsigned values first. Otherwise 18446744073709551615 would turn into -1 and pass
    // the range test below.
    const int64_t whole = value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX)
                              ? INT64_MAX
                              : value.get<int64_t>();
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
      Refuse(value, "int");
    return static_cast<int32_t>(whole);
  }
  if (value.is_number_float()) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is tested before the
    // cast, which is undefined for values that do not fit.
    const double nearest = engine::Mathf::RoundHalfEven(value.get<double>());
    if (!std::isfinite(nearest) || nearest < std::numeric_limits<int32_t>::min() ||
        nearest > std::numeric_limits<int32_t>::max())
      Refuse(value, "int");
    return static_cast<int32_t>(nearest);
  }
  int32_t parsed = 0;
  if (value.is_string() && engine::Strings::TryParse(value.get<std::string>(), parsed)) return parsed;
  Refuse(value, "int");
}

// Serves float and double alike, so `to` carries the type named in the error.
double ToDouble(const engine::json::Json& value, const char* to) {
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_number()) return value.get<double>();
  double parsed = 0;
  if (value.is_string() &&
      engine::Strings::TryParse(value.get<std::string>(), parsed, engine::Strings::NumberStyles::Float))
    return parsed;
  Refuse(value, to);
}

}  // namespace

ParameterValue Convert(const engine::json::Json& value, ParameterType type) {
  switch (type) {
    case ParameterType::Bool: return ToBool(value);
    case ParameterType::Int: return ToInt(value);
    case ParameterType::Float: return static_cast<float>(ToDouble(value, "float"));
    case ParameterType::Double: return ToDouble(value, "double");
    default: Refuse(value, "a value that balancing cannot hold");
  }
}

}  // namespace ParameterConversion
