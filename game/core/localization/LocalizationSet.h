#pragma once
// The texts of one loaded sheet: a registry of key -> text per language, in
// column order.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <tsl/ordered_map.h>

namespace Orvane::Distribution {

// Hashes text of any kind, so a key is looked up without making a string of it.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>()(text); }
};

class LanguageRegistry {
 public:
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> translations;
  // Once only: empties the map.
  void Dispose();

 private:
  bool _disposed = false;
};

class LocalizationSet {
 public:
  // Language code (upper case) -> registry, in column order.
  tsl::ordered_map<std::string, LanguageRegistry> languages;
  bool Has(const std::string& code) const { return languages.find(code) != languages.end(); }
  // Once only: disposes every registry and empties the map.
  void Dispose();

 private:
  bool _disposed = false;
};

}  // namespace Orvane::Distribution
