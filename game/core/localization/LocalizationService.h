#pragma once
// The context's localisation service: hands out the font-parameter assets
// (the OUTLINE one for texts drawn with an outline). The texts themselves
// come from Localization::GetTranslation.
#include <string>

#include "game/kernel/Interfaces.h"
#include "game/core/localization/LocalizationParameter.h"

namespace Orvane::Distribution {

class LocalizationService : public Interfaces::IService {
 public:
  // The settings belong to the context settings, which outlive every service.
  explicit LocalizationService(const LocalizationParameterSettings* localizationParameterSettings)
      : _localizationParameterSettings(localizationParameterSettings) {}

  std::string Name() const override { return "LocalizationService"; }
  bool IsInitialized() const override { return _isInitialized; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  // Null without settings or without an entry of that name.
  const LocalizationParameter* GetLocalizationParameter(LocalizationParameterName key) const;

 private:
  const LocalizationParameterSettings* _localizationParameterSettings;
  bool _isInitialized = false;
};

}  // namespace Orvane::Distribution
