#pragma once
// Free-form JSON, for error answers and token claims (records use ApiJson):
// objects keep their member order, whole numbers read as 64-bit, numbers with a
// point as doubles ("." whatever the locale), and a text that is not valid JSON
// reads as none.
#include <optional>
#include <string_view>

#include "engine/core/Value.h"
#include "engine/json/Json.h"

namespace Cairn::FreeFormJson {

std::optional<engine::json::Json> Read(std::string_view text);
// The value boxed: objects as dictionaries, arrays as lists, null as none.
engine::Value ToValue(const engine::json::Json& json);

}  // namespace Cairn::FreeFormJson
