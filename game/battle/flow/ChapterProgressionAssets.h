#pragma once
// Where the chapter progressions are: the normal one, and the one the players
// of the first-time experience's A/B test (`ABTestingFTUE::Activate`) play.
// Part of the game's context settings.
#include <string>

#include "game/items/chapters/ChaptersProgressionSettings.h"

struct ChapterProgressionAssets {
  std::string ProgressionSettings = ChaptersProgressionSettings::kAssetPath;
  std::string ProgressionSettingsAbFtue = ChaptersProgressionSettings::kAbFtueAssetPath;
};
