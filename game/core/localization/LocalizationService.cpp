/*
 * Passes font-parameter requests on to the settings given at construction; initialising loads
 * nothing, ignores its argument and completes at once.
 */
#include "game/core/localization/LocalizationService.h"

namespace Orvane::Distribution {

engine::Task<> LocalizationService::InitializeAsync(IInitializeData*) {
  _isInitialized = true;
  return engine::CompletedTask();
}

const LocalizationParameter* LocalizationService::GetLocalizationParameter(LocalizationParameterName key) const {
  return _localizationParameterSettings ? _localizationParameterSettings->GetLocalizationParameter(key) : nullptr;
}

}  // namespace Orvane::Distribution
