#include "game/server/transport/FreeFormJson.h"

#include <memory>

namespace Cairn::FreeFormJson {

std::optional<engine::json::Json> Read(std::string_view text) { return engine::json::Parse(text); }

engine::Value ToValue(const engine::json::Json& json) {
  using engine::json::Json;
  switch (json.type()) {
    case Json::value_t::object: {
      auto dictionary = std::make_shared<engine::ValueDictionary>();
      for (auto it = json.begin(); it != json.end(); ++it) (*dictionary)[it.key()] = ToValue(it.value());
      return dictionary;
    }
    case Json::value_t::array: {
      auto list = std::make_shared<engine::ValueList>();
      for (const auto& item : json) list->push_back(ToValue(item));
      return list;
    }
    case Json::value_t::string: return json.get<std::string>();
    case Json::value_t::boolean: return json.get<bool>();
    case Json::value_t::number_integer: return json.get<int64_t>();
    case Json::value_t::number_unsigned: {
      auto v = json.get<uint64_t>();
      // Above the 64-bit signed range only a double can hold it.
      return v > static_cast<uint64_t>(INT64_MAX) ? engine::Value(static_cast<double>(v))
                                                  : engine::Value(static_cast<int64_t>(v));
    }
    case Json::value_t::number_float: return json.get<double>();
    default: return {};
  }
}

}  // namespace Cairn::FreeFormJson
