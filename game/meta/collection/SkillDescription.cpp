/*
 * Looks up the skill's texts by key at the time of the call, so no translated text is stored here.
 */
#include "game/meta/collection/SkillDescription.h"

#include "game/core/localization/Localization.h"

std::string SkillDescription::Name() const {
  return Orvane::Distribution::Localization::GetTranslation(_nameLocalizationKey);
}

std::string SkillDescription::Description() const {
  return Orvane::Distribution::Localization::GetTranslation(_descriptionLocalizationKey);
}
