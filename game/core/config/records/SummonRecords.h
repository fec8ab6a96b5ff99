#pragma once
// Remote-configuration records of summons, the skill tree, quests and the
// leaderboard. The CSV and JSON parsers of the summon banners and the skill
// tree belong to that subsystem; the two providers here keep the texts they
// are built from, and the registry builds them once the SDK has answered.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"
#include "game/core/config/IRemoteConfig.h"

// The summon banner table. Lines are separated by a double quote, a line
// feed and a double quote (the parser drops every double quote).
class ABGachaBanner : public IRemoteConfig {
 public:
  std::string CSV =
      "BannerID,Price1Summon,Price10Summon,CommonDropRate,UncommonDropRate,RareDropRate,EpicDropRate,"
      "LegendaryDropRate,PityThreshold,CommonGxpCardRate,UnCommonGxpCardRate,RareGxpCardRate,EpicGxpCardRate,"
      "LegendaryGxpCardRate\"\n\"basic_summon,120,1100,0.62,0.29,0.03,0,0,50,0,0,0,0,0\"\n\""
      "epic_summon,250,2400,0,0.565,0.31,0.1,0.025,100,0,0,0,0,0";
  static constexpr auto Fields() { return std::tuple{engine::json::Field("CSV", &ABGachaBanner::CSV)}; }
};

class ABGachaTimers : public IRemoteConfig {
 public:
  int32_t FreeTimerAnchorHour = 6;
  int32_t RVTimerAnchorHour = 6;
  int32_t RVApparitionLevel = 2;
  int32_t RVPerPeriod = 1;
  bool HideRVIfNotClicked = true;
  std::string CSV =
      "BannerID,FreeSummonHourTimeInterval,RVSummonHourTimeInterval\"\n\"basic_summon,8,24\"\n\"epic_summon,,48";
  static constexpr auto Fields() {
    using R = ABGachaTimers;
    using engine::json::Field;
    return std::tuple{Field("FreeTimerAnchorHour", &R::FreeTimerAnchorHour),
                      Field("RVTimerAnchorHour", &R::RVTimerAnchorHour),
                      Field("RVApparitionLevel", &R::RVApparitionLevel), Field("RVPerPeriod", &R::RVPerPeriod),
                      Field("HideRVIfNotClicked", &R::HideRVIfNotClicked), Field("CSV", &R::CSV)};
  }
};

// Built from the banner table and the timer table texts.
class CSVGachaDataProvider : public IRemoteConfig {
 public:
  CSVGachaDataProvider(std::string bannerCSV, std::string timerCSV)
      : _bannerCSV(std::move(bannerCSV)), _timerCSV(std::move(timerCSV)) {}
  const std::string& BannerCSV() const { return _bannerCSV; }
  const std::string& TimerCSV() const { return _timerCSV; }

 private:
  std::string _bannerCSV;
  std::string _timerCSV;
};

// The skill tree's entries table (CSV), layout table (CSV, bottom row first,
// "_" for an empty cell) and bundles (JSON).
class ABSkillTree : public IRemoteConfig {
 public:
  std::string EntriesCSV = BuiltInEntriesCSV();
  std::string LayoutCSV = BuiltInLayoutCSV();
  std::string SkillTreeBundlesJson = BuiltInBundlesJson();

  static std::string BuiltInEntriesCSV();
  static std::string BuiltInLayoutCSV();
  static std::string BuiltInBundlesJson();

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("EntriesCSV", &ABSkillTree::EntriesCSV), Field("LayoutCSV", &ABSkillTree::LayoutCSV),
                      Field("SkillTreeBundlesJson", &ABSkillTree::SkillTreeBundlesJson)};
  }
};

// Registered empty; parses the skill tree's bundle text on its first use.
class SkillTreeBundles : public IRemoteConfig {
 public:
  bool _isGenerated = false;
};

// Built from the skill tree's entries and layout texts.
class CSVSkillTreeDataProvider : public IRemoteConfig {
 public:
  CSVSkillTreeDataProvider(std::string entriesCSV, std::string layoutCSV)
      : _entriesCSV(std::move(entriesCSV)), _layoutCSV(std::move(layoutCSV)) {}
  const std::string& EntriesCSV() const { return _entriesCSV; }
  const std::string& LayoutCSV() const { return _layoutCSV; }

 private:
  std::string _entriesCSV;
  std::string _layoutCSV;
};

// Quests whose id is listed are removed from the pools.
class ABQuestConfig : public IRemoteConfig {
 public:
  std::vector<std::string> DisabledQuestIds;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("DisabledQuestIds", &ABQuestConfig::DisabledQuestIds)};
  }
};

class ABLeaderboard : public IABTest {
 public:
  bool Activate = false;
  bool IsEnabled() const override { return Activate; }
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Activate", &ABLeaderboard::Activate)}; }
};
