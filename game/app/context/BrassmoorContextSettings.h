#pragma once
// The game's context settings: the templates instantiated at start-up and the
// configuration assets the context hands to the services (the shop's products
// among them, in the shop's own part of the settings).
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "game/battle/flow/ChapterProgressionAssets.h"
#include "game/kernel/BaseGameContext.h"
#include "game/core/localization/LocalizationParameter.h"
#include "game/shop/purchase/ShopProducts.h"

class BrassmoorContextSettings final : public ShopContextSettings, public ChapterProgressionAssets {
 public:
  // Instantiated at the scene root in the first stage, in list order.
  std::vector<engine::Prefab> LoadObjectsOnInitialization;
  // Instantiated in the third stage, in list order.
  std::vector<engine::Prefab> LoadObjectsOnPostInitialization;
  // The update prompt the update check places in the context's popup container.
  engine::Prefab AppUpdatePopupTemplate;
  Orvane::Distribution::LocalizationParameterSettings LocalizationParameterSettings;
  // The chapter progressions' resource paths come from ChapterProgressionAssets.
  // Resource path of the 6.0 conversion table.
  std::string ConversionCSV = "Data/ConversionCSV.csv";
};
