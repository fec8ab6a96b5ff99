#pragma once
// The authored boss missions: each ties a boss of the configuration (by its
// name) to the chapter whose level and scenery its battle uses, with the
// sprites and texts of its screens. The settings list them in unlock order.
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"

class BossMissionSO {
 public:
  // The boss's name in the configuration.
  std::string LevelID;
  // Its ID also tags the boss's lock timer.
  ::ChapterSettings ChapterSettings;
  // Shown as coming soon: always locked.
  bool _isForeshadowed = false;
  std::string BackgroundDisplaySprite;
  float BackgroundOffsetY = 0;
  std::string MainTroopDisplaySprite;
  std::string SmallTroopDisplaySprite;
  std::string _displayNameLocKey;
  // Resource paths of the templates of the pre-game scenery and of the
  // selection button.
  std::string _pregameEnvironment;
  std::string _chapterButtonPrefab;
  // Localisation keys of the boss's taunts.
  std::vector<std::string> _taunts;
  std::string _lockInfoTextLocKey;

  bool IsForeshadowed() const { return _isForeshadowed; }
  // The translated name; empty without a key.
  std::string GetLocalizedDisplayName() const;
  // One taunt key drawn uniformly from the presentation stream; empty when
  // the boss has none.
  std::string GetLocalizedTaunt() const;

  static constexpr auto Fields() {
    using engine::json::Field;
    using M = BossMissionSO;
    return std::tuple{Field("LevelID", &M::LevelID),
                      Field("ChapterSettings", &M::ChapterSettings),
                      Field("_isForeshadowed", &M::_isForeshadowed),
                      Field("BackgroundDisplaySprite", &M::BackgroundDisplaySprite),
                      Field("BackgroundOffsetY", &M::BackgroundOffsetY),
                      Field("MainTroopDisplaySprite", &M::MainTroopDisplaySprite),
                      Field("SmallTroopDisplaySprite", &M::SmallTroopDisplaySprite),
                      Field("_displayNameLocKey", &M::_displayNameLocKey),
                      Field("_pregameEnvironment", &M::_pregameEnvironment),
                      Field("_chapterButtonPrefab", &M::_chapterButtonPrefab),
                      Field("_taunts", &M::_taunts),
                      Field("_lockInfoTextLocKey", &M::_lockInfoTextLocKey)};
  }
};

class BossMissionSettingsSO {
 public:
  static constexpr const char* kAssetPath = "Features/Boss/BossMissionSettings.json";
  std::vector<BossMissionSO> AllBossMissions;

  // Malformed text gives no missions and an error.
  static BossMissionSettingsSO FromText(std::string_view text);
  static BossMissionSettingsSO LoadAsset(const std::string& path = kAssetPath);

  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("AllBossMissions", &BossMissionSettingsSO::AllBossMissions)};
  }
};
