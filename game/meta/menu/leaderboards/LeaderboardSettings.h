#pragma once
// What a screen that opens a leaderboard says about it.
#include <cstdint>
#include <string>

struct LeaderboardSettings {
  std::string LeaderboardId;
  int32_t MaxItemsToFetch = 50;
  // Translation key of the score's label.
  std::string StatLocalizationKey;
  // Resource name of the score's icon.
  std::string StatIcon;
};
