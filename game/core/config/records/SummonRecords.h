#pragma once
// Remote-configuration records of summons, the skill tree, quests and the
// leaderboard. The CSV and JSON parsers of the summon banners and the skill
// tree belong to that subsystem; the two providers here keep the texts they
// are built from, and the registry builds them once the SDK has answered.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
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

// The tuning of one banner, a row of the banner table with its timers.
struct GachaBannerModifier {
  static constexpr size_t kRarities = 5;
  std::string BannerID;
  // Gem prices; below 1 keeps the authored price.
  int32_t SummonX1Cost = 0;
  int32_t SummonX10Cost = 0;
  // Shares of the roll, common to legendary; empty when the row's rates were refused.
  std::vector<float> RarityProbabilityModifiers;
  // The first linked feature's target; below 1 keeps the authored one.
  int32_t PitySystemNbSummons = 0;
  std::vector<float> GxpCardProbabilityModifiers;
  // Hours; -1 for none.
  int32_t FreeSummonIntervalHours = -1;
  int32_t RVSummonIntervalHours = -1;
};

class IGachaDataProvider {
 public:
  virtual ~IGachaDataProvider() = default;
  virtual const std::vector<GachaBannerModifier>& GetGachaBannerModifiers() const = 0;
};

// Built from the banner table and the timer table texts, parsed once. A
// banner row with a number that does not convert is skipped with a warning,
// so one bad row never costs the other banners their tuning; rates that are
// negative or not numbers, or rarity rates that are all zero (a roll that
// could grant nothing), are refused with a warning and the banner keeps its
// authored weights.
class CSVGachaDataProvider : public IRemoteConfig, public IGachaDataProvider {
 public:
  CSVGachaDataProvider(std::string bannerCSV, std::string timerCSV);
  const std::string& BannerCSV() const { return _bannerCSV; }
  const std::string& TimerCSV() const { return _timerCSV; }
  const std::vector<GachaBannerModifier>& GetGachaBannerModifiers() const override { return _gachaBannerModifiers; }

 private:
  std::string _bannerCSV;
  std::string _timerCSV;
  std::vector<GachaBannerModifier> _gachaBannerModifiers;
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

// One line of the skill tree's entries table: a skill name, or a bundle name
// beginning with "Bundle".
struct SkillStrTreeEntry {
  std::string Skill;
  int32_t Amount = 0;
  int32_t Cost = 0;
};

// Per column (Left, Middle, Right), one cell per tree row, bottom row first:
// a 1-based entry index, or -1 for an empty cell.
using SkillTreeColumns = std::array<std::vector<int32_t>, 3>;

class ISkillTreeDataProvider {
 public:
  virtual ~ISkillTreeDataProvider() = default;
  virtual const std::vector<SkillStrTreeEntry>& GetSkillTreeEntries() const = 0;
  virtual const SkillTreeColumns& GetColumnsIndexes() const = 0;
};

// The skill tree's entries table ("Content,Amount,Cost") and layout table
// ("Left,Middle,Right", "_" for an empty cell), parsed once. Tables that do
// not make a whole tree (a cell that is no integer or no entry, a line of
// other than three fields) are refused as a pair with one error and the
// built-in tree is used: a half-read tree would sell nodes that do not exist.
class CSVSkillTreeDataProvider : public IRemoteConfig, public ISkillTreeDataProvider {
 public:
  CSVSkillTreeDataProvider(std::string_view entriesCSV, std::string_view layoutCSV);
  const std::vector<SkillStrTreeEntry>& GetSkillTreeEntries() const override { return _skillTreeEntries; }
  const SkillTreeColumns& GetColumnsIndexes() const override { return _columnsIndexes; }

  // The table's lines after its header: backslash-n becomes a line feed,
  // double quotes and carriage returns go, empty lines are dropped.
  static std::vector<std::string> DataLines(std::string_view text);
  // A line's comma-separated fields, untrimmed (the remote tables share both).
  static std::vector<std::string_view> SplitFields(std::string_view line);

 private:
  std::vector<SkillStrTreeEntry> _skillTreeEntries;
  SkillTreeColumns _columnsIndexes;
};

struct SkillTreeContent {
  // The name of an item; the skill tree resolves it (an unknown one is skipped).
  std::string ItemName;
  // An index into the item settings' rarities, 0 common to 4 legendary.
  int32_t Rarity = 0;
  int32_t Amount = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ItemName", &SkillTreeContent::ItemName), Field("Rarity", &SkillTreeContent::Rarity),
                      Field("Amount", &SkillTreeContent::Amount)};
  }
};

struct SkillTreeBundle {
  std::string Name;
  // The entry index of its step: the value of the step row's three cells.
  int32_t UpgradeIndex = 0;
  std::vector<SkillTreeContent> Contents;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Name", &SkillTreeBundle::Name), Field("UpgradeIndex", &SkillTreeBundle::UpgradeIndex),
                      Field("Contents", &SkillTreeBundle::Contents)};
  }
};

// The step rows' bundles, read from the tree record's JSON on first use.
class SkillTreeBundles : public IRemoteConfig {
 public:
  bool _isGenerated = false;
  std::vector<SkillTreeBundle> Bundles;

  // Parses once; later calls do nothing. A JSON that does not parse leaves
  // no bundles (logged).
  void Generate(const ABSkillTree& tree);
  // The first bundle of that exact name; else "Bundle not found: <name>" and
  // an empty bundle.
  bool TryGetBundle(std::string_view name, SkillTreeBundle& bundle) const;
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
