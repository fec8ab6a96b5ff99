/*
 * Turns JSON nodes into generic values and reads typed values back out of such dictionaries. The
 * readers start with the same lookup, then try the stored types one after another and fall back to
 * the caller's default. Nested objects are converted by the same recursive step, either up front
 * or when a raw node is first asked for as a dictionary.
 */
#include "game/core/utilities/DictionaryObjectExtensions.h"

#include <cmath>
#include <limits>

#include "engine/text/Format.h"
#include "engine/text/Parse.h"

namespace DictionaryObjectExtensions {

namespace {

// Folds absent and null into one `nullptr`, so callers test once. The pointer refers into `dict`
// and holds only while that entry stays in place.
const engine::Value* Find(const Dictionary& dict, const std::string& key) {
  auto it = dict.find(key);
  return it == dict.end() || it->second.IsNull() ? nullptr : &it->second;
}

engine::Value FromJson(const nlohmann::ordered_json& node) {
  using Json = nlohmann::ordered_json;
  switch (node.type()) {
    case Json::value_t::boolean: return node.get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return node.get<int64_t>();
    case Json::value_t::number_float: return node.get<double>();
    case Json::value_t::string: return node.get<std::string>();
    case Json::value_t::object: {
      auto dict = std::make_shared<Dictionary>();
      for (const auto& [k, v] : node.items()) (*dict)[k] = FromJson(v);
      return dict;
    }
    case Json::value_t::array: {
      auto list = std::make_shared<engine::ValueList>();
      for (const auto& v : node) list->push_back(FromJson(v));
      return list;
    }
    // Null and the remaining node types become an empty value, which `Find` later treats as
    // absent.
    default: return {};
  }
}

// A truncated fraction outside the 32-bit range has no defined conversion.
int32_t Truncate(double value, int32_t defaultValue) {
  double t = std::trunc(value);
  // Written as a negated range test because NaN fails both comparisons and must also give the
  // default. Truncating first lets 2147483647.9 pass as 2147483647.
  if (!(t >= std::numeric_limits<int32_t>::min() && t <= std::numeric_limits<int32_t>::max())) return defaultValue;
  return static_cast<int32_t>(t);
}

}  // namespace

Dictionary FromJsonObject(const nlohmann::ordered_json& node) {
  // The object check guarantees that the result holds a dictionary; its contents can be moved out
  // because the converted value is a temporary with no other owner.
  return node.is_object() ? std::move(*FromJson(node).As<DictionaryPtr>()) : Dictionary();
}

DictionaryPtr GetDictionary(const Dictionary& dict, const std::string& key, DictionaryPtr defaultValue) {
  const engine::Value* value = Find(dict, key);
  if (!value) return defaultValue;
  if (auto nested = value->TryGet<DictionaryPtr>()) return *nested;
  // The converted dictionary is not stored back, so each call on a raw node builds a separate one
  // and edits to it do not reach `dict`.
  if (auto node = value->TryGet<std::shared_ptr<const nlohmann::ordered_json>>(); node && *node && (*node)->is_object())
    return FromJson(**node).As<DictionaryPtr>();
  return defaultValue;
}

int32_t GetInt(const Dictionary& dict, const std::string& key, int32_t defaultValue) {
  const engine::Value* value = Find(dict, key);
  if (!value) return defaultValue;
  if (auto v = value->TryGet<int32_t>()) return *v;
  // Going through unsigned keeps the low 32 bits: 4294967301 (2^32 + 5) gives 5, and -1 stays -1.
  if (auto v = value->TryGet<int64_t>()) return static_cast<int32_t>(static_cast<uint32_t>(*v));
  if (auto v = value->TryGet<float>()) return Truncate(*v, defaultValue);
  if (auto v = value->TryGet<double>()) return Truncate(*v, defaultValue);
  if (auto v = value->TryGet<std::string>()) {
    int32_t parsed = 0;
    return engine::Strings::TryParse(*v, parsed, engine::Strings::NumberStyles::Integer) ? parsed : defaultValue;
  }
  return defaultValue;
}

float GetFloat(const Dictionary& dict, const std::string& key, float defaultValue) {
  const engine::Value* value = Find(dict, key);
  if (!value) return defaultValue;
  if (auto v = value->TryGet<float>()) return *v;
  if (auto v = value->TryGet<double>()) return static_cast<float>(*v);
  if (auto v = value->TryGet<int32_t>()) return static_cast<float>(*v);
  if (auto v = value->TryGet<int64_t>()) return static_cast<float>(*v);
  if (auto v = value->TryGet<std::string>()) {
    float parsed = 0;
    return engine::Strings::TryParse(*v, parsed, engine::Strings::NumberStyles::FloatAndThousands) ? parsed : defaultValue;
  }
  return defaultValue;
}

std::string GetString(const Dictionary& dict, const std::string& key, const std::string& defaultValue) {
  const engine::Value* value = Find(dict, key);
  return value ? engine::Strings::ToString(*value) : defaultValue;
}

}  // namespace DictionaryObjectExtensions
