#pragma once
// Turns a value of a troop's balancing dictionary (an integer, a real, a
// boolean or a text) into the value type of the key it fills. Texts are read
// in the invariant format on every device ("3.5", never "3,5"). A value that
// does not convert throws InvalidCast naming both types.
#include "engine/json/Json.h"
#include "game/battle/troops/skillsystem/parameters/Parameters.h"

namespace ParameterConversion {
ParameterValue Convert(const engine::json::Json& value, ParameterType type);
}  // namespace ParameterConversion
