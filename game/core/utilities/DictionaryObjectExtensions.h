#pragma once
// Typed reads out of a loosely typed dictionary (what a JSON reader yields
// for an object whose members are not fixed). Each reader returns its default
// for an absent key, a null value or a value it cannot use: it never throws.
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>

#include "engine/core/Exceptions.h"
#include "engine/core/Value.h"
#include "engine/random/Random.h"

namespace DictionaryObjectExtensions {

using Dictionary = engine::ValueDictionary;
using DictionaryPtr = std::shared_ptr<engine::ValueDictionary>;

// A JSON object as the reader's generic forms (whole numbers 64-bit, other
// numbers double, nested objects dictionaries); empty for anything else.
Dictionary FromJsonObject(const nlohmann::ordered_json& node);
// A nested dictionary is returned as it is; a JSON object node becomes a new dictionary.
DictionaryPtr GetDictionary(const Dictionary& dict, const std::string& key, DictionaryPtr defaultValue = nullptr);
// 64-bit values keep their low 32 bits; fractions truncate toward zero; text is parsed.
int32_t GetInt(const Dictionary& dict, const std::string& key, int32_t defaultValue = 0);
// Text may carry a sign, decimal point, exponent and group separators.
float GetFloat(const Dictionary& dict, const std::string& key, float defaultValue = 0);
// The text form of any present, non-null value.
std::string GetString(const Dictionary& dict, const std::string& key, const std::string& defaultValue = "");

// A key at a draw in [0, count) in iteration order; throws InvalidOperation
// "Dictionary is empty." for an empty dictionary.
template <class Map>
typename Map::key_type GetRandomKey(const Map& dict) {
  if (dict.empty()) throw engine::InvalidOperation("Dictionary is empty.");
  auto it = dict.begin();
  std::advance(it, engine::Random::Range(0, static_cast<int32_t>(dict.size())));
  return it->first;
}

// A key that `excluded` lacks, each with equal chance; when every key is
// excluded (or nothing is), any key; the default key for an empty dictionary.
template <class Map, class Set>
typename Map::key_type GetRandomKey(const Map& dict, const Set* excluded) {
  if (dict.empty()) return {};
  if (excluded) {
    std::vector<typename Map::key_type> remaining;
    for (const auto& [key, value] : dict)
      if (excluded->find(key) == excluded->end()) remaining.push_back(key);
    if (!remaining.empty()) return remaining[engine::Random::Range(0, static_cast<int32_t>(remaining.size()))];
  }
  return GetRandomKey(dict);
}

}  // namespace DictionaryObjectExtensions
