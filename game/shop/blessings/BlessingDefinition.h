#pragma once
// One blessing as the player sees it: the id its rewarded video's placement
// is named after ("Blessing_<Id>"), its icon and its name.
#include <string>

#include "game/core/localization/Localization.h"

struct BlessingDefinition {
  std::string Id;
  std::string Icon;
  std::string NameKey;

  std::string GetLocalizedName() const { return Orvane::Distribution::Localization::GetTranslation(NameKey); }
  std::string Placement() const { return "Blessing_" + Id; }
};
