#pragma once
// Levels grouped into chapters. The game keeps one flat level counter that
// runs through every chapter in order and then through the list again (a new
// cycle); the absolute chapter number keeps counting across cycles. Levels,
// mini bosses, unlocks, themes, music and sprites are named by resource path.
//
// A progression without levels has no chapter to walk: every walk then
// answers chapter 0, level 0.
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/json/Json.h"

class ChapterSettings {
 public:
  std::string ID;
  std::string DisplayNameLocalizationKey;
  bool ShowWorldUnlock = false;
  std::string EnvironmentTheme;
  std::string MainMusic;
  std::string SlopeSprite;
  std::vector<std::string> LocalizationStrings;
  // The chapter's levels in play order.
  std::vector<std::string> Levels;
  std::vector<std::string> AllMiniBosses;
  std::vector<std::string> ChapterSpecificUnlocks;

  int32_t LevelCount() const { return static_cast<int32_t>(Levels.size()); }

  static constexpr auto Fields() {
    using C = ChapterSettings;
    using engine::json::Field;
    return std::tuple{Field("ID", &C::ID),
                      Field("DisplayNameLocalizationKey", &C::DisplayNameLocalizationKey),
                      Field("ShowWorldUnlock", &C::ShowWorldUnlock),
                      Field("EnvironmentTheme", &C::EnvironmentTheme),
                      Field("MainMusic", &C::MainMusic),
                      Field("SlopeSprite", &C::SlopeSprite),
                      Field("LocalizationStrings", &C::LocalizationStrings),
                      Field("Levels", &C::Levels),
                      Field("AllMiniBosses", &C::AllMiniBosses),
                      Field("ChapterSpecificUnlocks", &C::ChapterSpecificUnlocks)};
  }
};

class ChaptersProgressionSettings {
 public:
  static constexpr const char* kAssetPath = "Features/Chapters/ChaptersProgression.json";
  static constexpr const char* kAbFtueAssetPath = "Features/Chapters/ChaptersProgressionAbFtue.json";

  std::string ProgressionName;
  std::vector<ChapterSettings> chapters;

  // Malformed text gives an empty progression and an error.
  static ChaptersProgressionSettings FromText(std::string_view text);
  static ChaptersProgressionSettings LoadAsset(const std::string& path = kAssetPath);

  // The progression in force; the shipped asset until another is set (and
  // again after an engine reset).
  static const ChaptersProgressionSettings& Current();
  static void SetCurrent(ChaptersProgressionSettings progression);

  int32_t TotalChapters() const { return static_cast<int32_t>(chapters.size()); }
  const std::vector<ChapterSettings>& Chapters() const { return chapters; }
  bool TryGetChapterSettings(int32_t index, const ChapterSettings*& settings) const;
  int32_t TotalLevels() const;
  // The flat index of the level's first occurrence in the first cycle; -1 when absent.
  int32_t TryGetIndexForLevel(const std::string& level) const;
  // The levels of the chapters before `chapter` plus `level`; past the list,
  // the total level count.
  int32_t GetIndexForChapter(int32_t chapter, int32_t level) const;
  // The absolute chapter of a flat index (0 for a negative one).
  int32_t GetWorldIndexForLevel(int32_t flatIndex) const;
  // The level within its chapter (0 for a negative index).
  int32_t GetLevelIndexForLevel(int32_t flatIndex) const;

  // (chapter, level in chapter) within one cycle of the progression in force.
  static std::pair<int32_t, int32_t> RetrieveChapterAndLevelFrom(int32_t flatIndex);
  // The absolute chapter in the progression in force.
  static int32_t RetrieveChapterValue(int32_t flatIndex);
  // (chapter, level in chapter) within one cycle of this progression.
  std::pair<int32_t, int32_t> ChapterAndLevelFrom(int32_t flatIndex) const;
  // The level count of the chapter a flat index falls in; 0 without chapters.
  int32_t ChapterLevelCount(int32_t flatIndex) const;

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ProgressionName", &ChaptersProgressionSettings::ProgressionName),
                      Field("chapters", &ChaptersProgressionSettings::chapters)};
  }

 private:
  struct Position {
    int32_t cycle;
    int32_t chapter;
    int32_t level;
  };
  // Where a non-negative flat index falls: whole cycles, then the first
  // chapter whose end lies beyond the rest. Needs at least one level.
  Position Locate(int32_t flatIndex) const;
};
