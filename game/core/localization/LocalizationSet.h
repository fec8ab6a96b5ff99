#pragma once
// The texts of one loaded sheet: a registry of key -> text per language, in
// column order.
#include <string>
#include <unordered_map>

#include <tsl/ordered_map.h>

namespace Orvane::Distribution {

class LanguageRegistry {
 public:
  std::unordered_map<std::string, std::string> translations;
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
