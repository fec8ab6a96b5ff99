#pragma once
// What every API record header needs: the field list helper and the map type.
#include <tsl/ordered_map.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/json/Json.h"

namespace CairnHttp {

// Text-keyed maps write their entries in the order they were added.
template <class V>
using Map = tsl::ordered_map<std::string, V>;

using engine::json::Field;

}  // namespace CairnHttp
