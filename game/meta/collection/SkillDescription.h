#pragma once
// One line of what a gear's troop can do, authored on the gear definition and
// shown by the gear screens' skill widgets.
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/json/Json.h"

struct SkillDescription {
  enum class DescriptionTypes : int32_t { Passive = 0, Active = 1, Description = 2 };

  std::string Icon;  // empty: the skill has no icon
  DescriptionTypes DescriptionType = DescriptionTypes::Passive;
  std::string _nameLocalizationKey;
  std::string _descriptionLocalizationKey;

  // Translations of the keys in the current language (a missing key is logged).
  std::string Name() const;
  std::string Description() const;

  bool operator==(const SkillDescription&) const = default;
  static constexpr auto Fields() {
    using S = SkillDescription;
    using engine::json::Field;
    return std::tuple{Field("Icon", &S::Icon), Field("DescriptionType", &S::DescriptionType),
                      Field("_nameLocalizationKey", &S::_nameLocalizationKey),
                      Field("_descriptionLocalizationKey", &S::_descriptionLocalizationKey)};
  }
};

template <>
struct engine::json::EnumNames<SkillDescription::DescriptionTypes> {
  using T = SkillDescription::DescriptionTypes;
  static constexpr std::array values{std::pair{T::Passive, std::string_view("Passive")},
                                     std::pair{T::Active, std::string_view("Active")},
                                     std::pair{T::Description, std::string_view("Description")}};
};
