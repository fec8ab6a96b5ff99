#pragma once
// Font parameters: per language code, the material the font tag names for
// texts drawn with a fallback font (authored assets).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Material.h"

namespace Orvane::Distribution {

enum class LocalizationParameterName : int32_t { NO_OUTLINE = 0, OUTLINE = 1 };

struct LocalizationParameters {
  std::string LocalizationKey;  // a language code, not a translation key
  std::shared_ptr<engine::Material> FallbackMaterial;
};

class LocalizationParameter {
 public:
  std::vector<LocalizationParameters> Parameters;
  // The first entry for that code; false and null when there is none.
  bool TryGetParameter(const std::string& localizationKey, const LocalizationParameters*& foundParameter) const;
};

class LocalizationParameterSettings {
 public:
  struct Entry {
    LocalizationParameterName ParameterName;
    std::shared_ptr<LocalizationParameter> Parameter;
  };
  std::vector<Entry> LocalizationParameterKeys;
  // The parameter of the first entry with that name; null when none matches.
  const LocalizationParameter* GetLocalizationParameter(LocalizationParameterName key) const;
};

}  // namespace Orvane::Distribution
