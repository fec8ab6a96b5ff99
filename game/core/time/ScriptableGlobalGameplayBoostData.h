#pragma once
// The description of a boost that applies to the whole game for a fixed time
// after activation (a data asset authored in the editor).
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/json/Json.h"

struct ScriptableGlobalGameplayBoostData {
  int32_t DurationInSeconds = 0;
  // Also the tag of the boost's saved timer.
  std::string ID;
  std::string DescriptionLocalizationKey;
  std::string DescriptionLocalizationShortKey;
  // Resource path of the image shown for the boost.
  std::string DisplaySprite;

  static constexpr auto Fields() {
    using D = ScriptableGlobalGameplayBoostData;
    using engine::json::Field;
    return std::tuple{Field("DurationInSeconds", &D::DurationInSeconds), Field("ID", &D::ID),
                      Field("DescriptionLocalizationKey", &D::DescriptionLocalizationKey),
                      Field("DescriptionLocalizationShortKey", &D::DescriptionLocalizationShortKey),
                      Field("DisplaySprite", &D::DisplaySprite)};
  }
};
