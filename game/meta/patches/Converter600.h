#pragma once
// One row of the 6.0 conversion table: per chapter and mission, the amounts,
// ranks and levels of the converted collection and the currency multipliers.
// The table is text: lines split at "\n" (empty ones ignored), a header, then
// rows of 21 integers split at ";" in field order, sorted by chapter, then
// mission.
#include <cstdint>
#include <string_view>

struct Converter600 {
  int32_t Chapter = 0, Mission = 0, TreeUpgrades = 0;
  int32_t CommonAmount = 0, UncommonAmount = 0, RareAmount = 0, EpicAmount = 0, LegendaryAmount = 0;
  int32_t CommonRank = 0, CommonLevel = 0, UncommonRank = 0, UncommonLevel = 0, RareRank = 0, RareLevel = 0;
  int32_t EpicRank = 0, EpicLevel = 0, LegendaryRank = 0, LegendaryLevel = 0;
  int32_t BlueCoinsMultiplier = 0, GreenCoinsMultiplier = 0, GemsMultiplier = 0;

  Converter600() = default;
  // The first row at the player's chapter whose mission is at least the
  // player's, else the first row of a later chapter, else the last row; all
  // zeros without rows. A field of the chosen row that is no integer throws
  // FormatException ("Cannot convert <text> to int").
  Converter600(std::string_view table, int32_t currentChapter, int32_t currentMission);
};
