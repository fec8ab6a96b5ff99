/*
 * Finds font parameters by scanning the authored lists in order, by name in the settings and by
 * language code within one parameter.
 */
#include "game/core/localization/LocalizationParameter.h"

namespace Orvane::Distribution {

bool LocalizationParameter::TryGetParameter(const std::string& localizationKey,
                                            const LocalizationParameters*& foundParameter) const {
  for (const auto& entry : Parameters)
    if (entry.LocalizationKey == localizationKey) {
      foundParameter = &entry;
      return true;
    }
  // Overwrites the caller's pointer so that no earlier result survives a miss.
  foundParameter = nullptr;
  return false;
}

const LocalizationParameter* LocalizationParameterSettings::GetLocalizationParameter(
    LocalizationParameterName key) const {
  for (const auto& entry : LocalizationParameterKeys)
    if (entry.ParameterName == key) return entry.Parameter.get();
  return nullptr;
}

}  // namespace Orvane::Distribution
